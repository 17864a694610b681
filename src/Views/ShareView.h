#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Platform/Sharing/ShareTypes.h"
#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/UIView.h"

class ShareButton;

// The share sheet of the document, video and audio pages: a dimmed picture over the page and a
// white panel with three targets ("微信好友", "朋友圈", "QQ好友") and a cancel bar. A target checks
// that its client is installed and hands the item to the sharing library, or for documents and
// audio sent to a WeChat chat, straight to WeChat. Results are not followed up; the sheet stays
// open until the dimmed picture or the cancel bar is tapped.
class ShareView : public UIView {
public:
    enum ContentType : uint64_t { Document = 0, Video = 1, Audio = 2 };
    static constexpr int kWeChatSessionTag = 999;
    static constexpr int kWeChatTimelineTag = 1001;
    static constexpr int kQQTag = 1002;

    ShareView(CGRect frame, uint64_t contentType);

    // A web page of the document's preview, sent to a WeChat chat.
    void sendReqToSession();
    // A music message of the audio's address, sent to a WeChat chat.
    void sendAudioToSession();
    // Shares through the library to the target of the tapped button.
    void shareContent(const std::shared_ptr<UIView>& button);
    // Closes the sheet and tells the page.
    void shareImageButton();

    uint64_t contentType() const { return contentType_; }

    std::string title;
    // The item's class name, the share's description and text (`className` in the pages' terms;
    // renamed here because every object already answers className()).
    std::string itemClassName;
    std::string resourceUrl;
    std::string resourcePreviewUrl;
    // Also the name of the bundle picture that serves as thumbnail.
    std::string resourceExtension;
    UIImagePtr resourceImage;
    std::string resourceId;
    SharePlatformType platformType = SharePlatformType::WeChatSession;
    std::function<void(bool)> backBlock;

    std::string className() const override { return "ShareView"; }

private:
    void addTarget(const std::shared_ptr<UIView>& panel, CGFloat x, int tag, const std::string& imgName,
                   const std::string& labelText);
    void targetTapped(const std::shared_ptr<ShareButton>& button);
    // Sends a message straight to WeChat when it can be opened.
    void sendToWeChat(bool music);

    uint64_t contentType_;
};
