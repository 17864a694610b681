/*
 * Builds a channel row once in the constructor and refills it for each channel. ChannelBadge
 * creates the badge views, and the cell keeps them in its own fields.
 */
#include "Views/MySubscribeTableViewCell.h"

#include "Platform/UIKit/UIScreen.h"
#include "Views/ChannelBadge.h"

MySubscribeTableViewCell::MySubscribeTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    initTableViewCell();
}

void MySubscribeTableViewCell::initTableViewCell() {
    auto content = contentView();
    ChannelBadge badge = ChannelBadge::addTo(*content);
    rectangleImageView = badge.image;
    signLabel = badge.sign;
    titleLabel = std::make_shared<UILabel>(CGRectMake(72, 24, 180, 29));
    titleLabel->setFont(UIFont::systemFontOfSize(18));
    titleLabel->setTextColor(UIColor::blackColor());
    titleLabel->setBackgroundColor(UIColor::clearColor());
    content->addSubview(titleLabel);
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    // Starts at the title's left edge, x 72, and runs to the right edge of the screen: 248 points
    // on a 320-point width.
    auto separator = std::make_shared<UIView>(CGRectMake(72, 71, width - 72, 1));
    separator->setBackgroundColor(UIColor::colorWithWhite(0.9, 1));
    content->addSubview(separator);
    setUserInteractionEnabled(true);
}

void MySubscribeTableViewCell::setMySubscribeModel(const MySubscribeModel& channel) {
    // A temporary ChannelBadge is put together from the two kept views, so the drawing rules stay
    // in that type and the cell stores no badge object.
    ChannelBadge{rectangleImageView, signLabel}.show(channel.keyColor, channel.keyWord);
    titleLabel->setText(channel.name.value_or(""));
}
