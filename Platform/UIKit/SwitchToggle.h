#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/UISwitch.h"

// A person's flip of an on/off switch named by what shows beside it: the switch's own label, or
// the text of the row it sits in (置顶聊天, 消息免打扰). The switch is the only visible one in the
// nearest view that holds both the text and a switch, and it is flipped through a tap, so a
// disabled switch does not move. A text out of view, or in a row the list has not made yet, is
// scrolled to first. With `row` ("3", "1.0"), only a text in the row the screen prints as
// `row <row>` counts. Nothing behind an alert reacts.
//
//   ScreenInspector::toggleSwitch("消息免打扰");
namespace ScreenInspector {

// "" when it flipped the switch, else why not.
std::string toggleShowing(const std::string& text, const std::string& row = "");
bool toggleSwitch(const std::string& text);
// The switch toggleShowing would flip among what shows now, without acting; none when none.
std::shared_ptr<UISwitch> switchToggled(const std::string& text, const std::string& row = "");

}  // namespace ScreenInspector
