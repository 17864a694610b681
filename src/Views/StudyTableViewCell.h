#pragma once

#include <memory>

#include "Platform/BadgeView/BadgeView.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITableViewCell.h"

// A row of the study hub: the row's icon with a count badge on its top-right corner, the title,
// the digest, the relative time of the newest item, and a dot that marks unread chat.
class StudyTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "KStudyTableViewCell";
    static constexpr CGFloat kRowHeight = 68;

    StudyTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier);

    std::shared_ptr<UIImageView> imgView;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UILabel> detailLabel;
    std::shared_ptr<UILabel> timeLabel;
    std::shared_ptr<UIImageView> messageImageView;
    // The frame drawn round the icon.
    std::shared_ptr<UIImageView> imageViews;
    std::shared_ptr<BadgeView> badgeView;

    std::string className() const override { return "StudyTableViewCell"; }

private:
    void layOut();
    void awakeFromNib();
};
