#include "Views/StudyTableViewCell.h"

#include "Platform/UIKit/UIScreen.h"

namespace {

constexpr CGFloat kIconSide = 48;
constexpr CGFloat kIconLeft = 12;
constexpr CGFloat kTextLeft = 72;
constexpr CGFloat kTimeWidth = 80;

}  // namespace

StudyTableViewCell::StudyTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    layOut();
    awakeFromNib();
}

void StudyTableViewCell::layOut() {
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    CGFloat iconTop = (kRowHeight - kIconSide) / 2;

    imageViews = std::make_shared<UIImageView>(CGRectMake(kIconLeft, iconTop, kIconSide, kIconSide));
    contentView()->addSubview(imageViews);
    imgView = std::make_shared<UIImageView>(CGRectMake(kIconLeft, iconTop, kIconSide, kIconSide));
    contentView()->addSubview(imgView);

    titleLabel =
        std::make_shared<UILabel>(CGRectMake(kTextLeft, 12, width - kTextLeft - kTimeWidth - 10, 22));
    titleLabel->setFont(UIFont::systemFontOfSize(16));
    contentView()->addSubview(titleLabel);
    timeLabel = std::make_shared<UILabel>(CGRectMake(width - kTimeWidth - 10, 12, kTimeWidth, 20));
    timeLabel->setFont(UIFont::systemFontOfSize(12));
    timeLabel->setTextColor(UIColor::grayColor());
    timeLabel->setTextAlignment(NSTextAlignment::Right);
    contentView()->addSubview(timeLabel);
    detailLabel = std::make_shared<UILabel>(CGRectMake(kTextLeft, 38, width - kTextLeft - 10, 18));
    detailLabel->setFont(UIFont::systemFontOfSize(13));
    detailLabel->setTextColor(UIColor::grayColor());
    contentView()->addSubview(detailLabel);

    messageImageView =
        std::make_shared<UIImageView>(CGRectMake(kIconLeft + kIconSide - 5, iconTop - 3, 8, 8));
    messageImageView->setImage(UIImage::imageNamed("red_dot"));
    contentView()->addSubview(messageImageView);
}

void StudyTableViewCell::awakeFromNib() {
    imageViews->layer().borderColor = UIColor::colorWithRed(197 / 255.0, 197 / 255.0, 197 / 255.0, 1);
    imageViews->layer().borderWidth = 0.1;
    imageViews->layer().cornerRadius = 3;
    imageViews->setClipsToBounds(true);
    badgeView = BadgeView::badgeViewWithParentView(imgView, BadgeView::Alignment::TopRight);
    badgeView->setBadgeTextFont(UIFont::fontWithName("Arial", 12));
    messageImageView->setHidden(true);
}
