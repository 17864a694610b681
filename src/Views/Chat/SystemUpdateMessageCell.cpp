/*
 * Shows an update notice as a card in the conversation and carries out the update when the user
 * accepts it. setDataModel keeps the typed message, and layoutWithExtra reads its JSON extra to
 * fill the labels, size the card and remember the address. A tap parses the extra again to choose
 * between a forced and an optional alert. The alert's tag tells the button handler which kind it
 * was, and accepting opens the remembered address and ends the app.
 */
#include "Views/Chat/SystemUpdateMessageCell.h"

#include <cmath>

#include "AppDelegate.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Json.h"
#include "Platform/UIKit/TextMetrics.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIGestureRecognizers.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIWindow.h"

namespace {

constexpr double kFadeSeconds = 1.0;
constexpr const char* kSystemPortraitPath = "/imserver/images/System_Message.png";

// No message, no extra and text that doesn't parse all give an empty Value, so callers look up
// keys without a check of their own.
Value extraOf(const SystemUpdateMessage* message) {
    if (!message || !message->extra) return {};
    return parseJson(*message->extra).value_or(Value());
}

// The portrait with 10 on each side stands to the left of the text, and 10 stay free on the right.
// The text labels start at the matching x, portrait + 20.
CGFloat cardWidth() {
    return UIScreen::mainScreen().bounds().size.width - (ChatMessageCell::kPortraitSize + 10 + 10) - 10;
}

}  // namespace

SystemUpdateMessageCell::SystemUpdateMessageCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : ChatMessageBaseCell(style, std::move(reuseIdentifier)) {
    messageTimeLabel->setHidden(true);
    // Until a description lays it out, the card holds the portrait alone.
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    // Portrait plus 10 above and 10 below. With the outer margins of 10, the whole content is the
    // portrait's height plus 40.
    tapActionView = std::make_shared<UIView>(CGRectMake(0, 10, width, ChatMessageCell::kPortraitSize + 20));
    baseContentView->setFrame(CGRectMake(0, 0, width, CGRectGetMaxY(tapActionView->frame()) + 10));
    tapActionView->setBackgroundColor(UIColor::whiteColor());
    tapActionView->setUserInteractionEnabled(true);
    baseContentView->addSubview(tapActionView);
    headView = std::make_shared<UIImageView>();
    headView->setClipsToBounds(true);
    headView->layer().cornerRadius = ChatMessageCell::kPortraitSize / 2;
    tapActionView->addSubview(headView);
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setFont(UIFont::systemFontOfSize(20));
    titleLabel->setNumberOfLines(0);
    contentLabel = std::make_shared<UILabel>();
    contentLabel->setFont(UIFont::systemFontOfSize(16));
    contentLabel->setNumberOfLines(0);
    contentLabel->setTextColor(UIColor::grayColor());
    tapActionView->addSubview(titleLabel);
    tapActionView->addSubview(contentLabel);
    tapActionView->addGestureRecognizer(
        std::make_shared<UITapGestureRecognizer>([this](const auto&) { tapped(); }));
    tapActionView->addGestureRecognizer(std::make_shared<UILongPressGestureRecognizer>(
        [this](const std::shared_ptr<UIGestureRecognizer>& press) {
            // A long press reports further states as the finger moves and lifts; without this test
            // the delegate would be told several times for one press.
            if (press->state() != UIGestureRecognizerState::Began) return;
            if (auto d = delegate.lock(); d && model()) d->didLongTouchMessageCell(model(), tapActionView);
        }));
}

CGSize SystemUpdateMessageCell::getTextLabelSize(const std::string& text, CGFloat fontSize) {
    // Empty text gets no padding either, so a missing description adds nothing to the card's
    // height. Otherwise 120.3 × 19.1 becomes 126 × 25.
    if (text.empty()) return CGSizeZero;
    CGSize size = TextMetrics::sizeOfText(text, UIFont::systemFontOfSize(fontSize), cardWidth());
    return {std::ceil(size.width) + 5, std::ceil(size.height) + 5};
}

// Adds up the two text heights only; the margins that layoutWithExtra puts around them, 50 in all,
// are not included.
CGSize SystemUpdateMessageCell::getBackgroundViewSize(const SystemUpdateMessage& message) {
    CGSize title = getTextLabelSize(kTitle, 20);
    CGSize description = getTextLabelSize(extraOf(&message)["description"].string(), 16);
    return {cardWidth(), title.height + description.height};
}

void SystemUpdateMessageCell::setDataModel(ChatMessageModelPtr model) {
    ChatMessageBaseCell::setDataModel(std::move(model));
    if (!this->model() || !this->model()->message.content) return;
    // Content of another type leaves message null, which layoutWithExtra and extraOf both accept.
    message = std::dynamic_pointer_cast<SystemUpdateMessage>(this->model()->message.content);
    layoutWithExtra();
}

void SystemUpdateMessageCell::layoutWithExtra() {
    CGFloat portrait = ChatMessageCell::kPortraitSize;
    headView->setFrame(CGRectMake(10, 10, portrait, portrait));
    // The parts are joined as they are, and the path brings its own leading slash.
    std::string base = Bundle::main().stringForInfoDictionaryKey("KAVOServiceURLs.imserver");
    headView->setImageWithURL(base + kSystemPortraitPath, UIImage::imageNamed("icon_portrait.png"));
    // A card bound again keeps no address of the message it showed before.
    updateURL.clear();
    if (!message || !message->extra) return;
    Value extra = extraOf(message.get());
    titleLabel->setText(kTitle);
    contentLabel->setText(extra["description"].string());
    updateURL = extra["url"].string();
    // 20 and 16 must match the fonts the constructor gives the two labels, or the frames no longer
    // fit the text.
    CGSize title = getTextLabelSize(kTitle, 20);
    CGSize description = getTextLabelSize(extra["description"].string(), 16);
    titleLabel->setFrame(CGRectMake(portrait + 20, 10, title.width, title.height));
    contentLabel->setFrame(
        CGRectMake(portrait + 20, title.height + 5, description.width, description.height));
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    // A title 29 high and a description 45 high make the card 104: the description runs from 34 to
    // 79, with 25 left below it. The base view then ends at 124.
    tapActionView->setFrame(CGRectMake(0, 10, width, title.height + description.height + 30));
    baseContentView->setFrame(CGRectMake(0, 0, width, CGRectGetMaxY(tapActionView->frame()) + 10));
}

void SystemUpdateMessageCell::tapped() {
    Value extra = extraOf(message.get());
    // Only 1 forces the update; any other number gives the optional alert.
    bool forced = extra["updateType"].integer() == 1;
    alertView = std::make_shared<UIAlertView>(
        "版本更新", extra["description"].string(),
        std::static_pointer_cast<UIAlertViewDelegate>(
            std::static_pointer_cast<SystemUpdateMessageCell>(shared_from_this())),
        forced ? "" : "取消", std::vector<std::string>{"更新"});
    // The handler tells the alerts apart by this tag, since the accepting button is number 0 in
    // the forced one and 1 in the optional one.
    alertView->setTag(forced ? kForcedAlertTag : kOptionalAlertTag);
    alertView->show();
}

void SystemUpdateMessageCell::alertViewClickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
    bool accepted = (alert.tag() == kForcedAlertTag && buttonIndex == 0) ||
                    (alert.tag() == kOptionalAlertTag && buttonIndex == 1);
    // Without an address there is nothing to update to: only the alert closes.
    if (!accepted || updateURL.empty()) return;
    auto& application = UIApplication::sharedApplication();
    // Opened before the fade, as nothing more can run once the app has exited.
    application.openURL(updateURL);
    auto app = std::dynamic_pointer_cast<AppDelegate>(application.delegate());
    auto window = app ? app->window : nullptr;
    // With no window there is nothing to fade, so the app ends at once.
    if (!window) {
        application.exit(0);
        return;
    }
    UIView::animateWithDuration(
        kFadeSeconds,
        [window] {
            window->setAlpha(0);
            // Shrinks the window to nothing at its left edge, as far down as it is wide: y is 375
            // for a window of 375 × 667.
            window->setFrame(CGRectMake(0, window->bounds().size.width, 0, 0));
        },
        [](bool) { UIApplication::sharedApplication().exit(0); });
}
