#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UISwitch.h"
#include "Platform/UIKit/UITableViewCell.h"

// A settings row that acts when touched: its text and a plain button over the whole row.
class UTConversationSettingPushCell : public UITableViewCell {
public:
    UTConversationSettingPushCell(UITableViewCellStyle style, std::string reuseIdentifier);

    std::shared_ptr<UILabel> nameLabel;
    std::shared_ptr<UIButton> touchBtn;

    void layoutSubviews() override;
    std::string className() const override { return "UTConversationSettingPushCell"; }
};

// A settings row with a text and a switch.
class UTConversationSettingSwichCell : public UITableViewCell {
public:
    UTConversationSettingSwichCell(UITableViewCellStyle style, std::string reuseIdentifier);

    std::shared_ptr<UILabel> label;
    std::shared_ptr<UISwitch> swich;

    void layoutSubviews() override;
    std::string className() const override { return "UTConversationSettingSwichCell"; }
};
