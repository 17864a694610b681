#pragma once

#include <string>

// A person's flip of an on/off switch named by what shows beside it: the switch's own label, or
// the text of the row it sits in (置顶聊天, 消息免打扰). The switch is the only visible one in the
// nearest view that holds both the text and a switch, and it is flipped through a tap, so a
// disabled switch does not move. False when no such switch is found or an alert is in front.
//
//   ScreenInspector::toggleSwitch("消息免打扰");
namespace ScreenInspector {

bool toggleSwitch(const std::string& text);

}  // namespace ScreenInspector
