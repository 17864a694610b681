/*
 * Builds a study row in code: icon, title, time, detail line, red dot and badge. Construction has
 * two steps, first creating and placing the views, then styling them and attaching the badge.
 * Frames are computed once from the screen's width and not adjusted later in this code.
 */
#include "Views/StudyTableViewCell.h"

#include "Platform/UIKit/UIScreen.h"

namespace {

constexpr CGFloat kStudyIconSide = 48;
constexpr CGFloat kIconLeft = 12;
constexpr CGFloat kStudyTextLeft = 72;
constexpr CGFloat kStudyTimeWidth = 80;

}  // namespace

StudyTableViewCell::StudyTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    // Has to come first, because awakeFromNib dereferences the views created here.
    layOut();
    awakeFromNib();
}

void StudyTableViewCell::layOut() {
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    CGFloat iconTop = (kRowHeight - kStudyIconSide) / 2;

    imageViews =
        std::make_shared<UIImageView>(CGRectMake(kIconLeft, iconTop, kStudyIconSide, kStudyIconSide));
    contentView()->addSubview(imageViews);
    // Shares the frame of imageViews and is added after it, so it draws on top.
    imgView = std::make_shared<UIImageView>(CGRectMake(kIconLeft, iconTop, kStudyIconSide, kStudyIconSide));
    contentView()->addSubview(imgView);

    // The title stops where the time begins: on a 320-point screen it is 158 wide and ends at x
    // 230, the time label's left edge.
    titleLabel = std::make_shared<UILabel>(
        CGRectMake(kStudyTextLeft, 12, width - kStudyTextLeft - kStudyTimeWidth - 10, 22));
    titleLabel->setFont(UIFont::systemFontOfSize(16));
    contentView()->addSubview(titleLabel);
    timeLabel = std::make_shared<UILabel>(CGRectMake(width - kStudyTimeWidth - 10, 12, kStudyTimeWidth, 20));
    timeLabel->setFont(UIFont::systemFontOfSize(12));
    timeLabel->setTextColor(UIColor::grayColor());
    timeLabel->setTextAlignment(NSTextAlignment::Right);
    contentView()->addSubview(timeLabel);
    detailLabel = std::make_shared<UILabel>(CGRectMake(kStudyTextLeft, 38, width - kStudyTextLeft - 10, 18));
    detailLabel->setFont(UIFont::systemFontOfSize(13));
    detailLabel->setTextColor(UIColor::grayColor());
    contentView()->addSubview(detailLabel);

    // Straddles the icon's top right corner: x runs from 55 to 63 while the icon ends at 60, and
    // the top lies 3 points above it.
    messageImageView =
        std::make_shared<UIImageView>(CGRectMake(kIconLeft + kStudyIconSide - 5, iconTop - 3, 8, 8));
    messageImageView->setImage(UIImage::imageNamed("red_dot"));
    contentView()->addSubview(messageImageView);
}

void StudyTableViewCell::awakeFromNib() {
    imageViews->layer().borderColor = UIColor::colorWithRed(197 / 255.0, 197 / 255.0, 197 / 255.0, 1);
    imageViews->layer().borderWidth = 0.1;
    imageViews->layer().cornerRadius = 3;
    imageViews->setClipsToBounds(true);
    // Attached to imgView, which is not clipped here; the clipping on imageViews would cut off
    // whatever reaches past its corners.
    badgeView = BadgeView::badgeViewWithParentView(imgView, BadgeView::Alignment::TopRight);
    badgeView->setBadgeTextFont(UIFont::fontWithName("Arial", 12));
    messageImageView->setHidden(true);
}
