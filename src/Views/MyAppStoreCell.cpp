/*
 * Presents one app entry as a table row whose button opens a URL. Binding copies the install flag
 * and both candidate URLs into the cell, and the tap picks between them, so an entry must be bound
 * before the button has anything to open.
 */
#include "Views/MyAppStoreCell.h"

#include "Platform/UIKit/UIApplication.h"
#include "Views/ViewAncestor.h"

MyAppStoreCell::MyAppStoreCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier),
      installButton(std::make_shared<UIButton>(CGRectMake(240, 30, 65, 30), UIButtonType::Custom)),
      appImageView(std::make_shared<UIImageView>(CGRectMake(15, 15, 60, 60))),
      appNameLabel(std::make_shared<UILabel>(CGRectMake(85, 15, 150, 20))),
      appSizeLabel(std::make_shared<UILabel>(CGRectMake(85, 40, 150, 15))),
      appVersionLabel(std::make_shared<UILabel>(CGRectMake(85, 60, 150, 15))) {
    installButton->addTarget(
        nullptr,
        [](const std::shared_ptr<UIControl>& sender) {
            // The cell is found by climbing from the tapped button, so the handler captures no
            // pointer.
            if (auto cell = ancestorOfType<MyAppStoreCell>(sender)) cell->insatllOrOpenAction();
        },
        UIControlEventTouchUpInside);
    for (const std::shared_ptr<UIView>& view : std::initializer_list<std::shared_ptr<UIView>>{
             appImageView, appNameLabel, appSizeLabel, appVersionLabel, installButton})
        contentView()->addSubview(view);
}

void MyAppStoreCell::bindObject(const Value& entry) {
    // Only the integer 1 counts as installed; 0 or 2 gives the install picture and the download
    // URL.
    install = entry["install"].integer() == 1;
    // Both button states are set on every bind, otherwise a reused row could show the previous
    // app's picture while pressed.
    installButton->setImage(UIImage::imageNamed(install ? "input_app.png" : "install.png"),
                            UIControlStateNormal);
    installButton->setImage(UIImage::imageNamed(install ? "input_app_touchup.png" : "install_touch.png"),
                            UIControlStateHighlighted);
    appImageView->setImage(UIImage::imageNamed(entry["appImage"].string()));
    appNameLabel->setText(entry["appName"].string());
    appSizeLabel->setText(entry["appSize"].string());
    appVersionLabel->setText(entry["appVersion"].string());
    agreement = entry["agreement"].string();
    downloadURL = entry["downloadURL"].string();
}

void MyAppStoreCell::insatllOrOpenAction() {
    UIApplication::sharedApplication().openURL(install ? agreement : downloadURL);
}
