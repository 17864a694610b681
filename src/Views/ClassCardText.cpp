/*
 * Turns a class offer into the texts, status label and label layout that the class cards share.
 * The functions keep no state: they return a value or change the labels handed to them. A card
 * first has its labels made by addTextColumn, or makes its own and passes them to roundHotLabel
 * and setCardFonts. On each bind it then fills them through dates, teachers and showHot.
 */
#include "Views/ClassCardText.h"

#include <algorithm>

#include "Categories/DateUtil.h"
#include "Platform/Foundation/SaturatingMath.h"
#include "Platform/UIKit/UIScreen.h"
#include "Utils/KAVOUtil.h"

namespace {

constexpr const char* kRemainKey = "remain";
constexpr CGFloat kCardTextSize = 14;
constexpr CGFloat kCardHotSize = 12;
constexpr CGFloat kCardHotWidth = 100;
constexpr CGFloat kCardEdge = 10;
constexpr CGFloat kCardLineHeight = 20;
constexpr CGFloat kCardLineStep = 25;
// Left of the texts in a card with its mark in front of them.
constexpr CGFloat kCardColumnLeft = 45;

}  // namespace

namespace ClassCardText {

std::string dates(const MyClassInfoModel& offer) {
    // A date that gives no text leaves its side empty, but the separator stays.
    return convertDateTime(offer.beginDate).value_or("") + " - " +
           convertDateTime(offer.endDate).value_or("");
}

std::string teachers(const MyClassInfoModel& offer) {
    if (offer.teacherNames.empty()) return kNoTeacherNames;
    std::string names = offer.teacherNames;
    std::replace(names.begin(), names.end(), ',', ' ');
    return names;
}

void showHot(UILabel& hotLabel, const MyClassInfoModel& offer) {
    // Hidden first, so that a reused card does not go on showing the status of its previous class
    // when the function returns early.
    hotLabel.setHidden(true);
    auto message = KAVOUtil::getHotMessage(offer.hot);
    auto color = KAVOUtil::getHotColor(offer.hot);
    if (offer.hot.empty() || offer.hot == kNoHotKey || !message) return;
    std::string text = *message;
    if (offer.hot == kRemainKey) {
        // With a normalCount of 30 and a memberCount of 28 this adds "(2) ".
        text += "(" +
                std::to_string(saturatingSubtract(offer.normalCount.integer(), offer.memberCount.integer())) +
                ") ";
    }
    hotLabel.setText(text);
    if (color) hotLabel.setBackgroundColor(*color);
    hotLabel.setHidden(false);
}

void roundHotLabel(UILabel& hotLabel) {
    hotLabel.layer().cornerRadius = 3;
    // Without clipping, the label's background would fill the corners that the radius cuts off.
    hotLabel.setClipsToBounds(true);
}

void setCardFonts(std::initializer_list<UILabel*> texts, UILabel& hotLabel) {
    for (UILabel* label : texts) label->setFont(UIFont::systemFontOfSize(kCardTextSize));
    hotLabel.setFont(UIFont::systemFontOfSize(kCardHotSize));
}

CGRect hotLabelFrame(CGFloat width) {
    return CGRectMake(width - kCardEdge - kCardHotWidth, kCardEdge, kCardHotWidth, kCardLineHeight);
}

// Fills the caller's label pointers in place. The status label has to be made before the loop,
// since its left edge ends the first line.
void addTextColumn(UIView& content, std::initializer_list<std::shared_ptr<UILabel>*> texts,
                   std::shared_ptr<UILabel>& hotLabel) {
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    hotLabel = std::make_shared<UILabel>(hotLabelFrame(width));
    roundHotLabel(*hotLabel);
    CGFloat top = kCardEdge;
    // Tops run 10, 35, 60 and so on. On a 320-point screen the first label is 210 - 45 = 165 wide,
    // the others 310 - 45 = 265.
    for (auto* label : texts) {
        // The first line, the class name, shares its height with the status label.
        CGFloat right = top == kCardEdge ? hotLabel->frame().origin.x : width - kCardEdge;
        *label = std::make_shared<UILabel>(
            CGRectMake(kCardColumnLeft, top, right - kCardColumnLeft, kCardLineHeight));
        (*label)->setFont(UIFont::systemFontOfSize(kCardTextSize));
        content.addSubview(*label);
        top += kCardLineStep;
    }
    hotLabel->setFont(UIFont::systemFontOfSize(kCardHotSize));
    content.addSubview(hotLabel);
}

}  // namespace ClassCardText
