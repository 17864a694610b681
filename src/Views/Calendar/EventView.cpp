/*
 * Draws a lesson's block and gives its tap area a text to be found by. The two views do not refer
 * to each other: each holds a lesson, and both take the class-code line from classCodeText, so for
 * the same lesson the button's accessibility text equals the block's label. The block is filled
 * once, in its constructor, while the button's lesson can be set at any time.
 */
#include "Views/Calendar/EventView.h"

namespace {

std::shared_ptr<UILabel> blockLabel(CGRect frame, const std::string& text, CGFloat fontSize,
                                    std::optional<UIColor> color) {
    auto label = std::make_shared<UILabel>(frame);
    label->setText(text);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    if (color) label->setTextColor(*color);
    return label;
}

}  // namespace

std::string classCodeText(const CalendarEvent& event) {
    return "班号:" + event.ClassCode;
}

// The body reads event because lesson is empty after the move. The lesson must not be null, as its
// fields are read straight away.
EventView::EventView(CGRect frame, CalendarEventPtr lesson) : UIView(frame), event(std::move(lesson)) {
    CGFloat w = frame.size.width, h = frame.size.height;
    setBackgroundColor(UIColor::colorWithRed(0.9, 0.98, 0.96, 1));
    // The last line ends at 90 + 7.5 = 97.5 points, so in a shorter block it runs past the bottom
    // edge instead of being cut off.
    setClipsToBounds(false);
    lineView = std::make_shared<UIView>(CGRectMake(0, 0, 2, h));
    lineView->setBackgroundColor(UIColor::colorWithRed(0.13, 0.73, 0.6, 1));
    addSubview(lineView);
    // Each line below the name starts 15 points under the one before and is half its height.
    classNameLabel = blockLabel(CGRectMake(10, 15, w - 10, 15), event->ClassName, 18, std::nullopt);
    // The name ends at 15 + 15 = 30, so this line starts at 45; it ends at 52.5, which puts the
    // next at 67.5.
    classCodeLabel =
        blockLabel(CGRectMake(10, 45, w - 10, 7.5), classCodeText(*event), 14, UIColor::lightGrayColor());
    addressLabel = blockLabel(CGRectMake(10, 67.5, w - 10, 7.5), "地址:" + event->PrintAddress, 14,
                              UIColor::lightGrayColor());
    classCountLabel =
        blockLabel(CGRectMake(10, 90, w - 10, 7.5), "课次:" + event->LessonNo, 14, UIColor::lightGrayColor());
    for (const auto& label : {classNameLabel, classCodeLabel, addressLabel, classCountLabel})
        addSubview(label);
}

CleanColourButton::CleanColourButton(CGRect frame) : UIButton(frame) {
    setContentVerticalAlignment(UIControlContentVerticalAlignment::Top);
    setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Left);
    setBackgroundColor(UIColor::clearColor());
    titleLabel()->setNumberOfLines(0);
    titleLabel()->setFont(UIFont::boldSystemFontOfSize(20));
    setTitleColor(UIColor::clearColor(), UIControlStateNormal);
}

std::string CleanColourButton::accessibilityLabel() const {
    return event ? classCodeText(*event) : "";
}
