#pragma once

#include <string>
#include <vector>

// Whether a person can tap every control the screen shows: for each shown view that takes a tap
// (an enabled control or bar button, a field, a selectable row or cell, a view with a tap
// recogniser), a finger at the middle of its visible part must reach it, not a bar, another view
// or another window. A control in a scroll view is first scrolled, as a person would, as far as
// the content allows to bring it clear of the bars; the offsets are put back afterwards. Also
// found: a control of the shown screens laid out wholly off the screen, outside any scroll view.
//
//   EXPECT_THAT(controlsOutOfReach(), ::testing::IsEmpty());
//
// Each entry names the control as the screen shows it and says what the finger met instead.
std::vector<std::string> controlsOutOfReach();
