#pragma once

#include <memory>
#include <string>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITableViewCell.h"

// The row of one of the school's other apps: icon, name, size and version, and a button that
// opens the app when it is installed and its store page otherwise.
class MyAppStoreCell : public UITableViewCell {
public:
    static constexpr const char* kIdentifier = "MyAppStoreCell";

    MyAppStoreCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

    UIButtonPtr installButton;
    UIImageViewPtr appImageView;
    std::shared_ptr<UILabel> appNameLabel;
    std::shared_ptr<UILabel> appSizeLabel;
    std::shared_ptr<UILabel> appVersionLabel;
    std::string downloadURL;
    std::string agreement;
    bool install = false;

    bool isInstall() const { return install; }
    void bindObject(const Value& entry);
    // The app by its scheme when installed, else its store page.
    void insatllOrOpenAction();

    std::string className() const override { return "MyAppStoreCell"; }
};
