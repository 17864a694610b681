#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/TapOutcome.h"
#include "Platform/UIKit/UIView.h"

// How the reach sweep judges one tap: which views take a tap, whether what a tap sets off is a
// control's own action, and how a view is named in a fault, as a person would point it out.
namespace TapJudgement {

using ViewPtr = std::shared_ptr<UIView>;

template <class T>
std::shared_ptr<T> enclosing(const ViewPtr& view) {
    for (auto v = view->superview(); v; v = v->superview()) {
        if (auto found = std::dynamic_pointer_cast<T>(v)) return found;
    }
    return nullptr;
}

// What a person sees as something to tap, whether or not touches reach it: a shown, enabled
// control or bar button, a field, a selectable row or cell, a view with a tap recogniser.
bool looksTappable(const ViewPtr& view);
// Why a tap that reaches `view` sets nothing off: a control with no action for any event, a row
// of a list with no delegate. Empty when it acts (a field begins editing, a row is selected, a
// recogniser fires).
std::string inertness(const ViewPtr& view);
// The view along `view`'s tree whose user interaction is off, when touches stop short of it.
ViewPtr interactionStop(const ViewPtr& view);
bool isRow(const ViewPtr& view);
// The control as the screen shows it: its first line (with the text of a row), else what a
// person reads on it, else its class.
std::string shownAs(const ViewPtr& view);
std::string placeText(CGRect rect);
// A bar, else the line the screen shows for the view, else its class and place.
std::string nameOf(const ViewPtr& view);
// The cover named by its screen line or class that `hit` lies in, if any.
ViewPtr namedCoverOf(const ViewPtr& hit, const std::vector<std::string>& covers);
// Whether the tap sets off `control`'s own action: its recogniser, or its touch handling, which
// may be a part of it (a segment of a segmented control). A row's tap may also go to a control or
// a recogniser of what the row shows (a button or a card that fills it); never to one a person
// cannot see.
bool isOwnAction(const TapOutcome& outcome, const ViewPtr& control);
// What took the finger instead.
std::string whatTook(const TapOutcome& outcome);

}  // namespace TapJudgement
