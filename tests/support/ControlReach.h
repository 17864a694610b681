#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Whether a person can use every control the screen shows. For each shown view that takes a tap
// (an enabled control or bar button, a field, a selectable row or cell, a view with a tap
// recogniser), a finger on it must set off that view's own action through the platform's touch
// delivery (UIWindow::tapOutcome): a bar, a cover, another window, a recogniser that takes the
// touch first, or nothing, is a fault. A control in a scroll view is first scrolled into reach as a
// person would. Every list, collection, wheel and paged view is scrolled through its content,
// each control checked as it comes into view (every row up to a bound, and always the last); a row
// that no scrolling brings into view is a fault. Offsets are put back afterwards. A control laid out
// off the screen, outside any scroll view, is a fault too.
//
//   EXPECT_THAT(controlsOutOfReach("comments", {"keyboard"}), IsEmpty());
//
// `screen` names the screen in every fault. `covers` are what the screen shows on purpose over its
// controls (a menu, a sheet, a pop-up, the keyboard), by their screen line or class: what lies
// under one of them is excused, and their own controls are checked. `rowBound` is how many rows of
// each list are checked besides its last. Each fault names the screen, the control as the screen
// shows it, where it is, and what the finger met instead.
std::vector<std::string> controlsOutOfReach(const std::string& screen, const std::vector<std::string>& covers = {},
                                            size_t rowBound = 50);
