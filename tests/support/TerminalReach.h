#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/UIScrollView.h"
#include "Platform/UIKit/UIView.h"

// Whether the terminal reaches what the screen shows by what it prints. For a control, the command
// a person would type is built from the control's own line (its first quoted text, a title or a
// picture's name; else the first its content shows), with "in row <n>" where another view alike
// shows: `row <n>` for a table's row, `toggle <text beside it>` for a switch, `tap <text>` for any
// other. It is resolved as the terminal resolves it, without acting. A list the screen shows that
// scrolls up and down must be the one `refresh` and `end` act on.
//
//   std::string fault = terminalMisses("视频", button);   // "" when `tap 4` lands on it
//
// Each returns "" when the terminal reaches it, else a fault naming the screen, the line, the
// command and what it resolved to (another view, or nothing). A control a finger cannot reach,
// or that prints no text a person could name it by, is left to the reach sweep.
std::string terminalMisses(const std::string& screen, const std::shared_ptr<UIView>& control);
std::string terminalMissesList(const std::string& screen, const std::shared_ptr<UIScrollView>& list);
