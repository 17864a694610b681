/*
 * Lays out the title and avatar at fixed frames and opens the avatar through AvatarBrowser, either
 * on a tap or when magnifyImage() is called.
 */
#include "Views/MyInfoTableViewCell.h"

#include "Platform/UIKit/UIGestureRecognizers.h"
#include "Views/AvatarBrowser.h"

MyInfoTableViewCell::MyInfoTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier),
      imgView(std::make_shared<UIImageView>(CGRectMake(230, 14, 60, 60))),
      titleLabel(std::make_shared<UILabel>(CGRectMake(15, 34, 100, 20))) {
    imgView->setUserInteractionEnabled(true);
    // The image view owns its recognizer, so capturing it strongly would form a reference cycle
    // and keep both alive.
    std::weak_ptr<UIImageView> weak = imgView;
    imgView->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([weak](const auto&) {
        if (auto avatar = weak.lock()) AvatarBrowser::showAvatar(avatar);
    }));
    contentView()->addSubview(imgView);
    contentView()->addSubview(titleLabel);
}

void MyInfoTableViewCell::magnifyImage() {
    AvatarBrowser::showAvatar(imgView);
}
