#pragma once

#include <memory>
#include <string>

#include "Models/Chat/SystemUpdateMessage.h"
#include "Platform/ChatUI/ChatMessageCell.h"
#include "Platform/UIKit/UIAlertView.h"

// A "KM:SysUpdateMsg" message: a white card with the system portrait, "卡沃课消息" and the update's
// description. A tap offers the update (forced or optional); accepting opens its address and
// fades the app out to its end.
class SystemUpdateMessageCell : public ChatMessageBaseCell, public UIAlertViewDelegate {
public:
    static constexpr const char* kTitle = "卡沃课消息";
    static constexpr int kForcedAlertTag = 19881231;
    static constexpr int kOptionalAlertTag = 19880219;

    SystemUpdateMessageCell(UITableViewCellStyle style, std::string reuseIdentifier);

    // The card's text size for a message, for the screen's row size.
    static CGSize getBackgroundViewSize(const SystemUpdateMessage& message);
    // The size of `text` at `fontSize` in the card's width: rounded up, plus 5 each way.
    static CGSize getTextLabelSize(const std::string& text, CGFloat fontSize);

    void setDataModel(ChatMessageModelPtr model) override;
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, long buttonIndex) override;

    std::shared_ptr<SystemUpdateMessage> message;
    std::shared_ptr<UIView> tapActionView;
    std::shared_ptr<UIImageView> headView;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UILabel> contentLabel;
    // Empty when the shown message names none.
    std::string updateURL;
    std::shared_ptr<UIAlertView> alertView;

    std::string className() const override { return "SystemUpdateMessageCell"; }

private:
    void layoutWithExtra();
    void tapped();
};
