#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/UIKit/ScreenDescription.h"
#include "Platform/UIKit/SystemAlert.h"
#include "Platform/UIKit/UIView.h"

class UIWindow;

// How tests and the terminal see and use the screen as a person would. The screen is every
// shown window, bottom first, with the alert or action sheet on top of them all. Finding works
// on what a person can see (hidden, transparent and clipped-away views are not found); doing
// goes through touches, so a covered view, a disabled control or anything behind an alert does
// not react.
//
//   ScreenInspector::tapText("登录");
//   ScreenInspector::typeInto("输入密码", "secret");
//   ScreenInspector::answerAlert("确定");
//   std::cout << ScreenInspector::describeScreen();
namespace ScreenInspector {

ScreenDescription screenDescription();
std::string describeScreen();

// What a person reads on `view`: its accessibility label (label text, button title or image, bar
// item title or image), or for a picture without one, the picture's name.
std::string shownText(const UIView& view);
// The first text a person reads in `view`'s parts, in reading order; empty when none shows one.
std::string firstTextIn(const std::shared_ptr<UIView>& view);
// Whether a person may name `view` by `text`: what it shows (shownText), the name of the picture
// an image view shows (also one that has a label) or the address of the one on its way, the
// picture of a button that also shows a title, drawn by the button or by an image view of its
// own, or the text a button's own line on the screen quotes first (the number a counter button
// shows).
bool isNamed(const UIView& view, const std::string& text);
// Visible views named by `text` (isNamed), in the top-most window first, in reading order.
std::vector<std::shared_ptr<UIView>> findViewsWithText(const std::string& text);
std::shared_ptr<UIView> findViewWithText(const std::string& text);
// Visible views that take typed text and show `placeholder` as their hint.
std::shared_ptr<UIView> findTextInputWithPlaceholder(const std::string& placeholder);
std::shared_ptr<SystemAlert> visibleAlert();
// The bar `view` lies in, as a person names it ("the navigation bar", "the tab bar"); empty when none.
std::string barHolding(const std::shared_ptr<UIView>& view);

// Where a finger on the visible part of `view` lands in its window, and what it touches there.
struct FingerOnView {
    std::shared_ptr<UIWindow> window;
    CGPoint point;
    std::shared_ptr<UIView> hit;
};
// A person puts the finger on the middle of what shows of the view, else, when something they
// see covers that, on the middle of a part that shows uncovered (a ninth of it); none when no
// part does, or an alert is in front. The view hit there is the view, one in it or holding it, or
// a clear cover that takes taps.
std::optional<FingerOnView> fingerOn(const std::shared_ptr<UIView>& view);

// A person's tap at the middle of the visible part of `view`, or where that is covered, at the
// middle of a ninth of it that is not; false when the view cannot be seen, something a person
// sees covers all of it, it is or lies on a disabled control, or an alert is in front. A clear
// cover that takes taps itself (an invisible button over a block of text) takes the tap, as it
// would a finger's.
bool tap(const std::shared_ptr<UIView>& view);
// Whether a finger on the middle of the visible part of `view` touches it (or a clear cover
// that takes taps), as for tap(), whether or not it then reacts.
bool isReachable(const std::shared_ptr<UIView>& view);
// What takes a finger put on the middle of `view`, as a refusal says it after the view's name
// ("is covered by 确定", "is under the menu of \"订阅\", \"报班\"", "is under the keyboard", "is
// under the navigation bar", "is covered"); empty when the finger reaches the view.
std::string whatCovers(const std::shared_ptr<UIView>& view);
// The menu (MenuPanel.h) that `view` is or lies in; none outside a menu.
std::shared_ptr<UIView> menuHolding(const std::shared_ptr<UIView>& view);
// A menu as a refusal names it, by the texts of the items it offers: `the menu of "订阅", "报班"`.
std::string menuNamed(const std::shared_ptr<UIView>& menu);
// What a tap of a text did: whether it acted, and what a person is told: why it could not, or,
// when the finger met a backdrop in front of the text, that it landed there instead.
struct TapReport {
    bool acted = false;
    std::string told;
};
// Taps the top alert's button of that title when an alert is shown, else of the visible views
// with that text the first that takes the tap, enabled controls (and views that take a tap
// themselves) first, then rows, then texts; else the first empty field showing it as its hint;
// else the row a text lies in when only the row takes taps (a label, also one under a bar); else
// a view with that text out of view in a scroll view, or a row the front list has not made yet
// (above or below the view), scrolled into view first. A disabled control is never tapped. With
// `row` ("3", "1.0"), only views in the row the screen prints as `row <row>` count. A text behind
// a backdrop in front that takes a tap (a picker's window, a pop-up's dimmed background, the
// clear ground beside a pop-up menu) is tapped where a finger would land: on that backdrop. Otherwise it tells why not: the text is disabled, something named covers it, or
// nothing shows it.
TapReport tapShowing(const std::string& text, const std::string& row = "");
// A person's tap on the tab of that title in a tab bar, told as tapShowing tells it: a backdrop in
// front (a menu's) takes it where the finger lands, a cover keeps the finger off, and an alert in
// front is said to have no such tab.
TapReport tapTab(const std::string& title);
// A person's tap on the shown screen's back button, told the same way.
TapReport tapBack();
// What a finger of `tap <text>` would touch among what shows now, without acting: the view hit,
// or none when nothing in view takes it (what tapShowing would scroll to first counts as none).
std::shared_ptr<UIView> tapLanding(const std::string& text, const std::string& row = "");
// The row `view` lies in as the screen prints it ("3", or "1.0" in a table of several sections);
// empty outside a table's row.
std::string rowShownFor(const UIView& view);
// Whether `view` lies in the row the screen prints as `row <row>`; any view does for "".
bool liesInRow(const UIView& view, const std::string& row);
// Views named `text` that nothing hides but that lie out of view, clipped away by what holds them.
std::vector<std::shared_ptr<UIView>> findOutOfView(const std::string& text);
bool tapText(const std::string& text);
// A person's long press on the first visible view with that text that (itself or a view it
// lies in) takes one; false when none does or an alert is in front.
bool holdText(const std::string& text);
// The field a person means by `name`: the one being edited when it shows `name` as its hint or
// text, else the first visible one that can take typing and shows `name` as its hint, else as
// its text (a field that holds text no longer shows its hint), else one named so that lies out of
// view in a list or page (a list's search bar scrolled away), as tapShowing finds what it names.
// The empty name means the field being edited, else the first one without a hint.
std::shared_ptr<UIView> fieldNamed(const std::string& name);
// Takes the keyboard into the view, as a person's tap does, scrolled into view first when it lies
// out of view, and types `text` where the keyboard went: the view, or the field it handed the
// keyboard on to (a list's search bar opens the search with its own bar); false when neither
// takes text.
bool typeText(const std::shared_ptr<UIView>& view, const std::string& text);
bool typeInto(const std::string& placeholder, const std::string& text);
// Takes the keyboard into the view, as typeText does, and presses its return key: a field's
// return (false when the field does not take it, and without taking the keyboard when it cannot
// take it while empty), a line break in a text view.
bool pressReturn(const std::shared_ptr<UIView>& view);
// Takes the keyboard into the view, as typeText does, and presses its delete key.
bool pressDelete(const std::shared_ptr<UIView>& view);
// A person's finger moving the thumb of the first slider a finger reaches that is named `name`
// (its label; "slider" names any) to `value`, kept within its range.
bool slide(const std::string& name, float value);
bool answerAlert(const std::string& buttonTitle);
// Taps the back button of the top-most navigation bar.
bool goBack();
// A person's finger put down at the first point (screen coordinates), moved through the others
// and lifted at the last. The top-most window that claims the first point gets the touches, on
// the view hit there; false when none does, no point is given or an alert is in front.
bool drawStroke(const std::vector<CGPoint>& points);
// The same with the points given one at a time by `nextPoint` until it gives none: each reaches
// the view before the next is asked for, so a stroke is fed as it is walked, never held whole.
bool drawStroke(const std::function<std::optional<CGPoint>()>& nextPoint);

// The alert or action sheet as a refusal names it: its kind and its title, or its message when it
// has none, quoted ("the alert \"退出登录\"").
std::string alertNamed(const SystemAlert& alert);

}  // namespace ScreenInspector
