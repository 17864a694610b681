#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "Platform/BadgeView/BadgeView.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UIView.h"
#include "Utils/Chat/ActivityItems.h"

// The activity header on top of the conversation list: the count of unread activity items on
// the trends image, and who is behind the newest one. A tap marks every unread item of the
// user read, then runs the block (which opens the feed).
class CommunicateHeaderView : public UIView {
public:
    static constexpr CGFloat kHeight = 88;

    CommunicateHeaderView(CGRect frame, std::function<void()> tapActionBlock);

    // Refreshes from `rows` (feed order), or from the store when none are given.
    void createUI(const std::optional<ActivityItems>& rows);
    void messageInfoTapAction();

    std::function<void()> tapActionBlock;
    std::shared_ptr<BadgeView> badgeView;
    std::shared_ptr<UIView> messageInfoView;
    std::shared_ptr<UILabel> messageLabel;
    std::shared_ptr<UIImageView> portraitImageView;
    std::shared_ptr<UIImageView> trendsImageView;

    std::string className() const override { return "CommunicateHeaderView"; }

private:
    void build();
};
