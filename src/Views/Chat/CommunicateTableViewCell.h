#pragma once

#include <memory>
#include <string>

#include "Models/Records/MyCommentRecord.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITableViewCell.h"

// A row of the activity feed: who commented, when, what, and on which item.
class CommunicateTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "CommunicateTableViewCell";

    CommunicateTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier);

    // The row height a comment text needs.
    static CGFloat heightForComment(const std::string& commentContent);
    // A `time` text (milliseconds since 1970) as "yyyy-MM-dd HH:mm:ss" in the device's zone; text
    // that is no number reads as 0.
    static std::string dateWithTimestamp(const std::string& time);

    void bindObject(const MyCommentRecord& item);

    std::shared_ptr<UIImageView> portraintImageView;
    std::shared_ptr<UILabel> nameLabel;
    std::shared_ptr<UILabel> timeLabel;
    std::shared_ptr<UILabel> commentContentLabel;
    std::shared_ptr<UILabel> titleLabel;

    std::string className() const override { return "CommunicateTableViewCell"; }
};
