#include "Views/MySubscribeTableViewCell.h"

#include "Platform/UIKit/UIScreen.h"
#include "Views/ListUniversalTableViewCell.h"

MySubscribeTableViewCell::MySubscribeTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    initTableViewCell();
}

void MySubscribeTableViewCell::initTableViewCell() {
    auto content = contentView();
    rectangleImageView = std::make_shared<UIImageView>(CGRectMake(12, 24, 40, 29));
    rectangleImageView->layer().cornerRadius = 2;
    rectangleImageView->setClipsToBounds(true);
    content->addSubview(rectangleImageView);
    signLabel = std::make_shared<UILabel>(CGRectMake(12, 24, 40, 29));
    signLabel->setTextColor(UIColor::whiteColor());
    signLabel->setTextAlignment(NSTextAlignment::Center);
    signLabel->setFont(UIFont::systemFontOfSize(16));
    content->addSubview(signLabel);
    titleLabel = std::make_shared<UILabel>(CGRectMake(72, 24, 180, 29));
    titleLabel->setFont(UIFont::systemFontOfSize(18));
    titleLabel->setTextColor(UIColor::blackColor());
    titleLabel->setBackgroundColor(UIColor::clearColor());
    content->addSubview(titleLabel);
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    auto separator = std::make_shared<UIView>(CGRectMake(72, 71, width - 72, 1));
    separator->setBackgroundColor(UIColor::colorWithWhite(0.9, 1));
    content->addSubview(separator);
    setUserInteractionEnabled(true);
}

void MySubscribeTableViewCell::setMySubscribeModel(const MySubscribeModel& channel) {
    signLabel->setText(channel.keyWord.value_or(""));
    titleLabel->setText(channel.name.value_or(""));
    rectangleImageView->setImage(ListUniversalTableViewCell::makeSubscribeImageWithType(
        channel.keyColor ? Value(*channel.keyColor) : Value()));
}
