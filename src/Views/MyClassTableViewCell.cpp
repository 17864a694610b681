/*
 * Draws a class as a bordered card, from either a student's or a teacher's model. Both setters
 * reduce their model to the same Card of plain strings, and show() fills the labels from it and
 * asks for layout. Layout then stacks the texts downwards, each at its measured height. The static
 * rowHeight uses the same text measurement, so a table can size the row in advance, with the
 * caller supplying the widths and the fixed space.
 */
#include "Views/MyClassTableViewCell.h"

#include <algorithm>

#include "Platform/UIKit/TextMetrics.h"
#include "Utils/KAVOUtil.h"

namespace {

const UIColor kBackground = UIColor::colorWithRed(236 / 255.0, 236 / 255.0, 236 / 255.0, 1);

CGFloat textHeight(const std::string& text, CGFloat size, CGFloat width) {
    return TextMetrics::sizeOfText(text, UIFont::systemFontOfSize(size), width).height;
}

std::shared_ptr<UILabel> cardLabel(CGFloat size) {
    auto label = std::make_shared<UILabel>(CGRect{});
    label->setFont(UIFont::systemFontOfSize(size));
    return label;
}

}  // namespace

MyClassTableViewCell::MyClassTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier),
      subjectLabel(cardLabel(20)),
      headerImgView(std::make_shared<UIImageView>(CGRect{{15, 15}, {40, 40}})),
      titleLabel(cardLabel(17)),
      classTimeLabel(cardLabel(12)),
      classCodeLabel(cardLabel(12)),
      classCycleLabel(cardLabel(12)),
      addressLabel(cardLabel(12)),
      myClassView(std::make_shared<UIView>()),
      contentViewclass(std::make_shared<UIView>()),
      classlabelcell(cardLabel(12)) {
    contentViewclass->setBackgroundColor(kBackground);
    myClassView->setBackgroundColor(UIColor::whiteColor());
    myClassView->layer().borderWidth = 0.3;
    myClassView->layer().borderColor = UIColor::colorWithRed(197 / 255.0, 197 / 255.0, 197 / 255.0, 1);
    myClassView->layer().cornerRadius = 3;
    myClassView->setClipsToBounds(true);
    titleLabel->setNumberOfLines(0);
    addressLabel->setNumberOfLines(0);
    // The subject text shares the picture's frame and is added after it below, so it is drawn on
    // top of the picture.
    subjectLabel->setFrame(headerImgView->frame());
    subjectLabel->setTextAlignment(NSTextAlignment::Center);
    layer().masksToBounds = true;
    layer().cornerRadius = 20;
    contentView()->addSubview(contentViewclass);
    contentViewclass->addSubview(myClassView);
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>>{
             headerImgView, subjectLabel, titleLabel, classCodeLabel, classCycleLabel, classTimeLabel,
             addressLabel, classlabelcell})
        myClassView->addSubview(view);
}

// The address gets its "上课地点：" label here, while the teacher's variant shows printAddress as it
// stands. The prefix is part of the measured text, so it can add a line.
void MyClassTableViewCell::setMyClassModel(const MyClassModel& model) {
    show({model.name.value_or(""), model.code.value_or(""), model.printTime.value_or(""),
          model.beginDate.value_or(""), model.endDate.value_or(""),
          "上课地点：" + model.printAddress.value_or("")});
}

void MyClassTableViewCell::setMyClassForTeacher(const MyClassForTeacher& model) {
    show({model.itemClassName.value_or(""), model.classCode.value_or(""), model.printTime.value_or(""),
          model.beginDate.value_or(""), model.endDate.value_or(""), model.printAddress.value_or("")});
}

void MyClassTableViewCell::show(const Card& card) {
    // The subject text and the picture are both derived from the class name, so an entry without a
    // name passes an empty string to both lookups.
    subjectLabel->setText(KAVOUtil::returnSujectByClassName(card.name));
    headerImgView->setImage(KAVOUtil::returnImageByClassName(card.name));
    titleLabel->setText(card.name);
    classTimeLabel->setText(card.time);
    // Zero means no line limit, so a long schedule wraps within the height that layoutSubviews
    // measures for it.
    classTimeLabel->setNumberOfLines(0);
    classTimeLabel->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    classCodeLabel->setText(card.code);
    // The separator is added even when a date is missing, so a class with neither date shows " -
    // ".
    classCycleLabel->setText(card.begin + " - " + card.end);
    addressLabel->setText(card.address);
    setNeedsLayout();
}

// The card fills the row less a margin; each text takes the lines it needs.
void MyClassTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    CGRect bounds = contentView()->bounds();
    contentViewclass->setFrame(bounds);
    CGFloat width = bounds.size.width - 20;
    myClassView->setFrame({{10, 0}, {width, bounds.size.height}});
    // In a row 320 wide the card is 300 and the text 230, running from 65 to 295 inside the card.
    CGFloat textWidth = width - 70;
    CGFloat y = 15;
    auto place = [&](const std::shared_ptr<UILabel>& label, CGFloat size) {
        // The font's line height is the minimum, so an empty text still takes up one line and the
        // labels below it keep their places.
        CGFloat height =
            std::max(textHeight(label->text(), size, textWidth), UIFont::systemFontOfSize(size).lineHeight());
        label->setFrame({{65, y}, {textWidth, height}});
        y += height + 8;
    };
    // Each call moves y down by the label's height plus 8, so the order of these calls is the
    // order on the card.
    place(titleLabel, 17);
    place(classCodeLabel, 12);
    place(classCycleLabel, 12);
    place(classTimeLabel, 12);
    place(addressLabel, 12);
}

// Only the name, address and time are measured here. The caller's extra has to cover the code and
// cycle lines, the 15 points at the top and the gaps of 8 between labels. The widths should equal
// the one used in layout, the row's width less 90, and the address should be passed as displayed,
// prefix included; otherwise the lines wrap differently. Empty texts get no one-line minimum here,
// unlike in layoutSubviews.
CGFloat MyClassTableViewCell::rowHeight(const std::string& name, const std::string& address,
                                        const std::string& time, CGFloat nameWidth, CGFloat textWidth,
                                        CGFloat extra) {
    return textHeight(name, 17, nameWidth) + textHeight(address, 12, textWidth) +
           textHeight(time, 12, textWidth) + extra;
}
