/*
 * Judges taps by combining three sources: the class and state of a view, its place in the view
 * tree, and the recorded outcome of a tap. Some functions say whether a view invites a tap and why
 * one would do nothing; others compare the outcome with the control that was aimed at. The rest
 * put views into words for fault messages, preferring what the screen shows over class names and
 * coordinates.
 */
#include "support/TapJudgement.h"

#include <algorithm>
#include <cmath>

#include "Platform/UIKit/ScreenDescription.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UICollectionView.h"
#include "Platform/UIKit/UIControl.h"
#include "Platform/UIKit/UIGestureRecognizer.h"
#include "Platform/UIKit/UIKeyInput.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UITableViewCell.h"

namespace TapJudgement {
namespace {

std::string firstLine(const UIView& view) {
    ScreenDescription description;
    view.describe(description);
    return description.lines().empty() ? "" : description.lines().front().text;
}

// Whether a person sees anything of `view`: a colour, a text or a picture, its own or a subview's.
bool showsSomething(const ViewPtr& view) {
    if (!view->isVisibleInTree()) return false;
    if (view->backgroundColor().alpha() > 0.01 || !ScreenInspector::shownText(*view).empty()) return true;
    return std::any_of(view->subviews().begin(), view->subviews().end(), showsSomething);
}

// Lets isOwnAction tell a mere part of a control from a separate control nested inside it.
bool isControlOfItsOwn(const UIResponder* responder) {
    return dynamic_cast<const UIControl*>(responder) || dynamic_cast<const UIKeyInput*>(responder) ||
           dynamic_cast<const UITableViewCell*>(responder) || dynamic_cast<const UICollectionViewCell*>(responder);
}

}  // namespace

bool looksTappable(const ViewPtr& view) {
    if (!view->isVisibleInTree()) return false;
    // Recognisers are asked first, so an enabled tap recogniser makes a shown view tappable
    // whatever its class, even a disabled control.
    for (const auto& recognizer : view->gestureRecognizers()) {
        if (recognizer->isEnabled() && recognizer->recognizesTap()) return true;
    }
    // This comes before the control check so that a view which is both a key input and a control
    // is judged by whether touches reach it.
    if (dynamic_cast<UIKeyInput*>(view.get())) return view->isInteractiveInTree();
    // A control counts even when interaction is off further up the tree, since it still looks like
    // something to tap; rows and cells must pass the interaction check below.
    if (auto control = std::dynamic_pointer_cast<UIControl>(view)) return control->isEnabled();
    if (!view->isInteractiveInTree()) return false;
    if (std::dynamic_pointer_cast<UITableViewCell>(view)) {
        auto table = enclosing<UITableView>(view);
        return table && table->allowsSelection();
    }
    if (std::dynamic_pointer_cast<UICollectionViewCell>(view)) {
        auto collection = enclosing<UICollectionView>(view);
        return collection && collection->allowsSelection();
    }
    return false;
}

std::string inertness(const ViewPtr& view) {
    for (const auto& recognizer : view->gestureRecognizers()) {
        if (recognizer->isEnabled() && recognizer->recognizesTap()) return "";
    }
    const std::string noDelegate = "it sets nothing off: its list has no delegate to take the selection";
    if (std::dynamic_pointer_cast<UITableViewCell>(view)) {
        auto table = enclosing<UITableView>(view);
        // A cell outside any table gets the same answer as one whose table lacks a delegate.
        return table && table->delegate() ? "" : noDelegate;
    }
    if (std::dynamic_pointer_cast<UICollectionViewCell>(view)) {
        auto collection = enclosing<UICollectionView>(view);
        return collection && collection->delegate() ? "" : noDelegate;
    }
    auto control = std::dynamic_pointer_cast<UIControl>(view);
    // Plain views and key inputs are not called inert here: having no added action says nothing
    // about them, as a field begins editing by itself.
    if (!control || dynamic_cast<UIKeyInput*>(view.get()) || control->setsOffActions()) return "";
    return "it sets nothing off: no action is added for its taps";
}

ViewPtr interactionStop(const ViewPtr& view) {
    // The walk starts at the view itself and returns the nearest stop; null means that nothing on
    // the way up has interaction off.
    for (auto v = view; v; v = v->superview()) {
        if (!v->isUserInteractionEnabled()) return v;
    }
    return nullptr;
}

bool isRow(const ViewPtr& view) {
    return std::dynamic_pointer_cast<UITableViewCell>(view) || std::dynamic_pointer_cast<UICollectionViewCell>(view);
}

std::string shownAs(const ViewPtr& view) {
    ScreenDescription description;
    view->describeTree(description);
    const auto& lines = description.lines();
    if (lines.empty()) {
        std::string text = ScreenInspector::shownText(*view);
        return text.empty() ? view->className() : view->className() + " \"" + text + "\"";
    }
    // A row's own line comes first and the first line of its content second, which tells apart
    // rows whose own lines are alike.
    return isRow(view) && lines.size() > 1 ? lines[0].text + " showing " + lines[1].text : lines[0].text;
}

std::string placeText(CGRect rect) {
    // Rounds to whole points, so a rectangle at 10.4, 20.5 sized 99.6 by 44 reads "(10, 21, 100 x
    // 44)".
    auto number = [](CGFloat value) { return std::to_string(static_cast<long>(std::lround(value))); };
    return "(" + number(rect.origin.x) + ", " + number(rect.origin.y) + ", " + number(rect.size.width) + " x " +
           number(rect.size.height) + ")";
}

std::string nameOf(const ViewPtr& view) {
    if (!view) return "nothing";
    if (auto bar = ScreenInspector::barHolding(view); !bar.empty()) return bar;
    if (auto line = firstLine(*view); !line.empty()) return line;
    return view->className() + " at " + placeText(view->convertRectToView(view->bounds(), nullptr));
}

ViewPtr namedCoverOf(const ViewPtr& hit, const std::vector<std::string>& covers) {
    for (auto v = hit; v; v = v->superview()) {
        std::string line = firstLine(*v);
        for (const auto& cover : covers) {
            // The added space keeps the match to whole words: "Banner" matches the line "Banner
            // top" but not "BannerView". The innermost match wins.
            if (v->className() == cover || line == cover || line.starts_with(cover + " ")) return v;
        }
    }
    return nullptr;
}

bool isOwnAction(const TapOutcome& outcome, const ViewPtr& control) {
    for (const auto& recognizer : outcome.recognizers) {
        auto view = recognizer->view();
        if (view == control) return true;
        // For a row, a recogniser inside it counts as the row's own just when its view shows
        // something; an invisible one has taken the tap away.
        if (isRow(control) && view && view->isDescendantOfView(control.get()) && showsSomething(view)) return true;
    }
    auto taker = std::dynamic_pointer_cast<UIView>(outcome.touchTaker);
    if (!outcome.touchesDelivered || !taker) return false;
    if (taker == control) return true;
    if (!taker->isDescendantOfView(control.get())) return false;
    // A plain inner part, such as a segment, acts for its control. A control nested in another
    // control does not, unless the outer one is a row and the inner one can be seen.
    return !isControlOfItsOwn(taker.get()) || (isRow(control) && showsSomething(taker));
}

std::string whatTook(const TapOutcome& outcome) {
    if (!outcome.hit) return "nothing";
    if (auto bar = ScreenInspector::barHolding(outcome.hit); !bar.empty()) return bar;
    // Recognisers are named before the touch taker, and just the first of them is reported.
    if (!outcome.recognizers.empty()) return "the tap recogniser of " + nameOf(outcome.recognizers.front()->view());
    if (auto view = std::dynamic_pointer_cast<UIView>(outcome.touchTaker)) return nameOf(view);
    if (outcome.touchTaker) return outcome.touchTaker->className();
    return nameOf(outcome.hit) + ", which does nothing with it";
}

}  // namespace TapJudgement
