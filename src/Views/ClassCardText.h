#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "Models/MyClassInfoModel.h"
#include "Platform/UIKit/UILabel.h"

// What every class card shows the same way: the dates as "yyyy年MM月dd日 - yyyy年MM月dd日", the
// teachers separated by spaces, and the enrolment status label.
namespace ClassCardText {

std::string dates(const MyClassInfoModel& offer);
std::string teachers(const MyClassInfoModel& offer);
// Hidden for no status or "other"; else the status text on its colour, with the places left
// ("(%d) ") after the "remain" text.
void showHot(UILabel& hotLabel, const MyClassInfoModel& offer);
// Rounded corners of radius 3, as every status label has.
void roundHotLabel(UILabel& hotLabel);
// Fonts small enough that the longest texts of a class, its dates and the status with the
// places left, show whole on a 320-point screen.
void setCardFonts(std::initializer_list<UILabel*> texts, UILabel& hotLabel);
// The status label's place at the top right of a card `width` wide; the class name ends left
// of it.
CGRect hotLabelFrame(CGFloat width);
// The six text labels of a card with a mark on its left, one under another, and the status
// label at the top right, made and added to `content`, which spans the screen.
void addTextColumn(UIView& content, std::initializer_list<std::shared_ptr<UILabel>*> texts,
                   std::shared_ptr<UILabel>& hotLabel);

}  // namespace ClassCardText
