#pragma once

#include <memory>
#include <string>

#include "Models/Items/MySubscribeModel.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITableViewCell.h"

// The row of a followed channel: its badge with the key word, and its name.
class MySubscribeTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "MySubscribeTableViewCell";

    MySubscribeTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier);

    // Fills the row; the channel itself is not kept.
    void setMySubscribeModel(const MySubscribeModel& channel);

    std::shared_ptr<UIImageView> rectangleImageView;
    std::shared_ptr<UILabel> signLabel;
    std::shared_ptr<UILabel> titleLabel;

    std::string className() const override { return "MySubscribeTableViewCell"; }

private:
    void initTableViewCell();
};
