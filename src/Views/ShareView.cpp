/*
 * Builds the share sheet and routes a tapped target to one of two paths. Button tags choose the
 * destination, and the content type fixed at construction chooses what is sent. Documents and
 * audio for a WeChat chat become a message passed directly to WeChat; the other combinations go
 * through shareContent to the sharing library. The item's public fields are read at the moment of
 * the tap, so the page has to fill them before then.
 */
#include "Views/ShareView.h"

#include "Platform/Sharing/ShareLibrary.h"
#include "Platform/Sharing/WeChatApi.h"
#include "Platform/UIKit/UIAlertView.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIGestureRecognizers.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UIScreen.h"
#include "Views/ShareButton.h"
#include "Views/ViewAncestor.h"

namespace {

constexpr CGFloat kSharePanelHeight = 150;
constexpr CGFloat kTargetSide = 66;
constexpr CGFloat kTargetTop = 24;
constexpr CGFloat kEdgeGap = 40;

void showNotInstalled(const std::string& message) {
    auto alert = std::make_shared<UIAlertView>("", message, nullptr, "确定", std::vector<std::string>{});
    alert->show();
}

// The bundle's picture of that name, or null when the bundle carries none (an unknown extension).
UIImagePtr bundleImage(const std::string& name) {
    auto image = UIImage::imageNamed(name);
    if (!image || image->size().width <= 0 || image->size().height <= 0) return nullptr;
    return image;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

ShareView::ShareView(CGRect frame, uint64_t contentType) : UIView(frame), contentType_(contentType) {
    CGFloat w = bounds().size.width;
    CGFloat h = bounds().size.height;
    auto veil = std::make_shared<UIImageView>(CGRectMake(0, 0, w, h));
    veil->setImage(UIImage::imageNamed("share_zhez"));
    // UIKit image views ignore touches by default; without this the tap recogniser would never
    // fire.
    veil->setUserInteractionEnabled(true);
    // The recogniser captures no pointer to the sheet, which owns it through the veil; walking up
    // from the tapped view avoids a cycle.
    veil->addGestureRecognizer(
        std::make_shared<UITapGestureRecognizer>([](const std::shared_ptr<UIGestureRecognizer>& tap) {
            if (auto sheet = ancestorOfType<ShareView>(tap->view())) sheet->shareImageButton();
        }));
    addSubview(veil);

    auto panel = std::make_shared<UIView>(CGRectMake(0, h - kSharePanelHeight, w, kSharePanelHeight));
    panel->setBackgroundColor(UIColor::whiteColor());
    addSubview(panel);
    bringSubviewToFront(panel);

    // Three targets 40 points from each edge with equal gaps between them, by the screen's width.
    CGFloat gap = (UIScreen::mainScreen().bounds().size.width - 3 * kTargetSide - 2 * kEdgeGap) * 0.5;
    // On a 320-point screen the gap is (320 - 198 - 80) * 0.5 = 21, so the targets start at x 40,
    // 127 and 214, and the last ends at 280, 40 points from the edge.
    addTarget(panel, kEdgeGap, kWeChatSessionTag, "微信", "微信好友");
    addTarget(panel, gap + kEdgeGap + kTargetSide, kWeChatTimelineTag, "朋友圈", "朋友圈");
    addTarget(panel, gap * 2 + kEdgeGap + 2 * kTargetSide, kQQTag, "qq", "QQ好友");

    // Starts at y 100 (24 + 66 + 10) and is about 43.3 points high, so it ends inside the
    // 150-point panel.
    auto cancel = std::make_shared<UIButton>(CGRectMake(0, kTargetTop + kTargetSide + 10, w, 130.0 / 3));
    cancel->setImage(UIImage::imageNamed("cancle.png"), UIControlStateNormal);
    cancel->addTarget(
        nullptr,
        [](const std::shared_ptr<UIControl>& sender) {
            if (auto sheet = ancestorOfType<ShareView>(sender)) sheet->shareImageButton();
        },
        UIControlEventTouchUpInside);
    panel->addSubview(cancel);
}

void ShareView::addTarget(const std::shared_ptr<UIView>& panel, CGFloat x, int tag,
                          const std::string& imgName, const std::string& labelText) {
    // The 66-point side leaves room for ShareButton's contents, which reach down to 65 points.
    auto button = std::make_shared<ShareButton>(CGRectMake(x, kTargetTop, kTargetSide, kTargetSide));
    button->setImgName(imgName);
    button->setLabelText(labelText);
    // targetTapped and shareContent tell the targets apart by this tag alone, so each one needs
    // its own value.
    button->setTag(tag);
    button->addTarget(
        nullptr,
        [](const std::shared_ptr<UIControl>& sender) {
            auto sheet = ancestorOfType<ShareView>(sender);
            if (sheet) sheet->targetTapped(std::static_pointer_cast<ShareButton>(sender));
        },
        UIControlEventTouchUpInside);
    panel->addSubview(button);
}

void ShareView::targetTapped(const std::shared_ptr<ShareButton>& button) {
    // A video sent to a chat matches neither special case and takes the library path, as do the
    // timeline and QQ for every content type.
    if (button->tag() == kWeChatSessionTag && contentType_ == Document) {
        sendReqToSession();
    } else if (button->tag() == kWeChatSessionTag && contentType_ == Audio) {
        sendAudioToSession();
    } else {
        shareContent(button);
    }
}

void ShareView::shareImageButton() {
    // The sheet is hidden but stays in its superview; backBlock is optional.
    setHidden(true);
    if (backBlock) backBlock(true);
}

void ShareView::sendReqToSession() {
    sendToWeChat(false);
}

void ShareView::sendAudioToSession() {
    sendToWeChat(true);
}

void ShareView::sendToWeChat(bool music) {
    if (!UIApplication::sharedApplication().canOpenURL("weixin://")) {
        showNotInstalled("微信客户端未安装，请确认");
        return;
    }
    WeChatSendRequest request;
    request.textOnly = false;
    request.message.title = title;
    // The thumbnail is optional on this path: the message goes out without one, whereas
    // shareContent gives up when it has no picture.
    if (auto thumbnail = bundleImage(resourceExtension)) request.message.thumbImage = Value(thumbnail);
    request.message.description = itemClassName;
    request.message.mediaTagName = title;
    request.message.mediaObject.kind =
        music ? WeChatMediaObject::Kind::Music : WeChatMediaObject::Kind::WebPage;
    // Audio carries the address of the resource itself, a document that of its preview page.
    request.message.mediaObject.url = music ? resourceUrl : resourcePreviewUrl;
    if (!music) request.text = itemClassName;
    request.scene = WeChatScene::Session;
    WeChatApi::shared().send(request);
}

void ShareView::shareContent(const std::shared_ptr<UIView>& button) {
    // A null button yields tag 0, which matches no target and ends in the plain return below.
    int tag = button ? button->tag() : 0;
    if (tag == kWeChatSessionTag || tag == kWeChatTimelineTag) {
        if (!WeChatApi::shared().isInstalled()) {
            showNotInstalled("微信客户端未安装，请确认");
            return;
        }
        // Set only after the installed check, so a refused tap leaves the previous platform in
        // place.
        platformType =
            tag == kWeChatSessionTag ? SharePlatformType::WeChatSession : SharePlatformType::WeChatTimeline;
    } else if (tag == kQQTag) {
        if (!QQApi::shared().isInstalled()) {
            showNotInstalled("QQ客户端未安装，请确认");
            return;
        }
        platformType = SharePlatformType::QQFriend;
    } else {
        return;
    }

    // Defaults for the switch: the resource's own address, as a web page, with no picture. An
    // unknown content type changes none of them and stops at the picture check.
    std::string address = resourceUrl;
    UIImagePtr image;
    ShareContentType kind = ShareContentType::WebPage;
    switch (contentType_) {
        case Audio:
            image = bundleImage(resourceExtension);
            kind = ShareContentType::Audio;
            break;
        case Video:
            image = resourceImage;
            kind = ShareContentType::WebPage;
            break;
        case Document:
            // These are case-sensitive substring tests. With "png" the item's own picture and
            // resourceUrl are shared as an image; with "pdf", or "PNG" in capitals, the bundle
            // picture and resourcePreviewUrl are shared as a web page.
            if (contains(resourceExtension, "wma")) {
                image = bundleImage(resourceExtension);
                kind = ShareContentType::Video;
            } else if (contains(resourceExtension, "png") || contains(resourceExtension, "jpg")) {
                image = resourceImage;
                kind = ShareContentType::Image;
            } else {
                image = bundleImage(resourceExtension);
                address = resourcePreviewUrl;
                kind = ShareContentType::WebPage;
            }
            break;
        default:
            break;
    }
    // Without a picture the tap ends silently: nothing is shared and no alert appears. This
    // happens when the bundle has no picture for the extension or resourceImage was not set.
    if (!image) return;

    ShareParameters parameters;
    parameters.text = itemClassName;
    parameters.images = Value(image);
    parameters.url = address;
    parameters.title = title;
    parameters.type = kind;
    ShareLibrary::shared().share(platformType, parameters, [](ShareResponseState, const std::string&) {});
}
