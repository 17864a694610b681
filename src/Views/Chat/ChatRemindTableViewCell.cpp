/*
 * Shows a member's portrait and name, both centred in a row height the caller gives; the views are
 * made once and placed anew by each showMember, which leaves the cell's userInfo and background
 * alone.
 */
#include "Views/Chat/ChatRemindTableViewCell.h"

ChatRemindTableViewCell::ChatRemindTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    portraitImageView = std::make_shared<UIImageView>();
    portraitImageView->setClipsToBounds(true);
    nameLabel = std::make_shared<UILabel>();
    nameLabel->setFont(UIFont::systemFontOfSize(15));
    contentView()->addSubview(portraitImageView);
    contentView()->addSubview(nameLabel);
}

void ChatRemindTableViewCell::showMember(const CarryingStatusUserInfo& member, CGFloat rowHeight,
                                         CGFloat portraitRadius) {
    CGFloat side = portraitRadius * 2;
    // With a 68-point row and radius 22, the side is 44 and the top (68 − 44) / 2 = 12; the name
    // starts at 25 + 44 = 69, 10 points past the portrait.
    portraitImageView->setFrame(CGRectMake(15, (rowHeight - side) / 2, side, side));
    portraitImageView->layer().cornerRadius = portraitRadius;
    portraitImageView->setImageWithURL(member.userInfo.portraitUri, UIImage::imageNamed("icon_portrait"));
    nameLabel->setFrame(CGRectMake(25 + side, (rowHeight - 20) / 2, 200, 20));
    nameLabel->setText(member.userInfo.name);
}
