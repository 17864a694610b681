#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITableViewCell.h"

// The avatar row of the personal information page: the title and the round avatar, which a tap
// enlarges.
class MyInfoTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kIdentifier = "MyInfoTableViewCell";

    MyInfoTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

    std::shared_ptr<UIImageView> imgView;
    std::shared_ptr<UILabel> titleLabel;

    void magnifyImage();

    std::string className() const override { return "MyInfoTableViewCell"; }
};
