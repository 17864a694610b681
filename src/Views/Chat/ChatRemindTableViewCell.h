#pragma once

#include <memory>
#include <string>

#include "Models/Chat/CarryingStatusUserInfo.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITableViewCell.h"

// A row of the member picker: round portrait and name, on grey for a member who cannot be chosen.
// Also the member list's row (68 high, portrait radius 22).
class ChatRemindTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ChatRemindTableViewCell";

    ChatRemindTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier);

    void showMember(const CarryingStatusUserInfo& member, CGFloat rowHeight, CGFloat portraitRadius);

    std::shared_ptr<UIImageView> portraitImageView;
    std::shared_ptr<UILabel> nameLabel;
    CarryingStatusUserInfoPtr userInfo;

    std::string className() const override { return "ChatRemindTableViewCell"; }
};
