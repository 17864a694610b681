#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/UIScrollView.h"
#include "Platform/UIKit/UIView.h"

// Whether the terminal reaches what the screen shows by what it prints. For a control, the command
// a person would type is built from the screen's line for it: `row <n>` for a table's row,
// `toggle <text beside it>` for a switch, `tap <text>` for any other that shows a text (the first
// its own line quotes, a title, a number, a picture's name, else the first of what it holds), with
// "in row <n>" where another view alike shows. It is resolved as the terminal resolves it, without acting. A list the screen shows that
// scrolls up and down must be the one `refresh` and `end` act on, unless a scroll view laid over it
// takes a finger on its middle.
//
//   std::string fault = terminalMisses("视频", button);   // "" when `tap 4` lands on it
//
// Each returns "" when the terminal reaches it, else a fault naming the screen, the line, the
// command and what it resolved to (another view, or nothing). A control a finger cannot reach, or
// that shows no text at all, is left to the reach sweep.
std::string terminalMisses(const std::string& screen, const std::shared_ptr<UIView>& control);
std::string terminalMissesList(const std::string& screen, const std::shared_ptr<UIScrollView>& list);
