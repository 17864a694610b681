#pragma once

class UIView;
class UIViewController;

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Whether a person can use every control the screen shows. Every shown view a person sees as
// something to tap (an enabled control or bar button, a field, a selectable row or cell, a view
// with a tap recogniser) must take a finger's tap through the platform's touch delivery
// (UIWindow::tapOutcome) and set something off: a bar, a cover, another window, an alert, a
// recogniser that takes the touch first, nothing, touches switched off along its tree, or a
// control with no action is a fault. A control in a scroll view is first scrolled into reach as a
// person would. Every scroll view, list, collection, wheel and paged view is scrolled through its
// content both ways, each control checked as it comes into view (every row up to a bound, and
// always the last); a control or row that no scrolling brings into view is a fault, and so is a
// page of a paged view that none brings into view, or a page control beside it that tells more
// pages than its content holds. Offsets are
// put back afterwards. A control laid out off the screen, outside any scroll view, is a fault too,
// and so is a field being edited under the keyboard.
//
//   EXPECT_THAT(sweepReach({"comments", {"keyboard"}}).faults, IsEmpty());
struct ReachCase {
    // Names the screen in every fault.
    std::string screen;
    // What the screen shows on purpose over its controls (a menu, a sheet, a pop-up, the keyboard,
    // an alert), by screen line or class: what lies under one is excused; its own controls are not.
    std::vector<std::string> covers = {};
    // Controls a person sees that do nothing on purpose, by the start of their screen line.
    std::vector<std::string> shownOnly = {};
    // How many rows of each list are checked besides its last.
    size_t rowBound = 50;
};

struct ReachReport {
    // Each names the screen, the control as the screen shows it, where it is, and what the
    // finger met instead.
    std::vector<std::string> faults;
    // The controls a finger reaches, as the screen shows them (an alert's buttons as
    // `alert button "确定"`).
    std::vector<std::string> reached;
    // The same controls themselves.
    std::set<const UIView*> reachedViews;
    // The same controls, each by its own line and what it shows that is no control of its own (a
    // row by its labels, never by its buttons), so that a control that fails never lends its name
    // to what holds it.
    std::vector<std::string> named;
};

ReachReport sweepReach(const ReachCase& check);

inline std::vector<std::string> controlsOutOfReach(const std::string& screen, const std::vector<std::string>& covers = {},
                                                   size_t rowBound = 50) {
    return sweepReach({screen, covers, {}, rowBound}).faults;
}

struct ShownControl {
    std::weak_ptr<UIView> view;
    std::string line;
};
// The controls the screen on top shows now in its own view and its tab bar, without scrolling:
// what a person would look for again on coming back to it.
std::vector<ShownControl> shownControls();

// The screen on top: the presented one, a stack's top, a tab bar's chosen tab.
std::shared_ptr<UIViewController> shownScreen();
// What a person would call the screen on top: its class, its title and its bar's title.
std::vector<std::string> shownScreenNames();
