/*
 * Puts toasts on the key window and loading overlays on single views, and takes both down again.
 * msgHUD is set by toastMessage2 and emptied by the HUD's callback hudWasHidden, so it also marks
 * that a toast is in progress. The loading methods share addOverlay, which tags the cover and
 * notes its view in hudArr; hideLoadingInView acts just on views noted there. Keyboard
 * notifications keep keyboardOffsetY up to date, and a toast reads it once, when it is placed.
 */
#include "Utils/KAVOHudUtils.h"

#include <algorithm>

#include "Categories/AlertHUDUtil.h"
#include "Platform/UIKit/UIKeyboardNotifications.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIWindow.h"
#include "Platform/UIKit/ViewOverlay.h"
#include "Views/BundleGif.h"
#include "Views/GifView.h"

namespace {

constexpr double kHudToastSeconds = 1.5;
constexpr CGFloat kToastDistanceFromBottom = 60;
constexpr CGFloat kSpinnerSide = 32;
constexpr CGFloat kBoxSide = 100;
// Taken off the screen's height before a spinner or box is placed vertically.
constexpr CGFloat kBarsHeight = 64;

// The root of a loading overlay: covers its view and takes the touches that fall on it.
class LoadingOverlay : public UIView {
public:
    using UIView::UIView;
    void describe(ScreenDescription& description) const override { description.addLine("loading"); }
    std::string className() const override { return "LoadingOverlay"; }
};

std::shared_ptr<GifView> makeSpinner(CGFloat x, CGFloat y) {
    return std::make_shared<GifView>(CGRectMake(x, y, kSpinnerSide, kSpinnerSide), bundleGifData("009"));
}

}  // namespace

// Held by a shared_ptr because toastMessage2 calls shared_from_this to hand the instance out as a
// delegate, which needs a shared owner.
KAVOHudUtils& KAVOHudUtils::shareInstance() {
    static const std::shared_ptr<KAVOHudUtils> instance = std::make_shared<KAVOHudUtils>();
    return *instance;
}

KAVOHudUtils::KAVOHudUtils() {
    auto& center = NotificationCenter::defaultCenter();
    // The observers are members, so they end with the instance.
    keyboardShowObserver_ =
        center.addObserver(UIKeyboardWillShowNotification, nullptr, [this](const Notification& notification) {
            // The frame at the end of the animation is used, so a toast placed while the keyboard
            // is still rising already clears it.
            keyboardOffsetY = CGRectValue(notification.userInfo[UIKeyboardFrameEndUserInfoKey]).size.height;
        });
    keyboardHideObserver_ = center.addObserver(UIKeyboardWillHideNotification, nullptr,
                                               [this](const Notification&) { keyboardOffsetY = 0; });
}

void KAVOHudUtils::toggleMessage(const std::string& message) {
    toastMessage2(message);
}

void KAVOHudUtils::toastMessage2(const std::string& message) {
    if (message.empty() || msgHUD) return;
    auto window = UIWindow::keyWindow();
    auto hud = ProgressHUD::showHUDAddedTo(window, true);
    if (!hud) return;
    hud->mode = ProgressHUDMode::Text;
    hud->cornerRadius = 4;
    hud->opacity = 0.5;
    hud->detailsLabelText = message;
    hud->detailsLabelFont = UIFont::systemFontOfSize(16);
    // An offset from the window's centre. In a window 568 high it is 284 - 60 = 224 without a
    // keyboard, and 284 - 60 - 216 = 8 with one 216 high.
    hud->yOffset = window->bounds().size.height * 0.5 - kToastDistanceFromBottom - keyboardOffsetY;
    hud->removeFromSuperViewOnHide = true;
    // The delegate's hudWasHidden is what empties msgHUD when the time is up; without it the check
    // at the top would go on dropping later toasts.
    hud->delegate = std::static_pointer_cast<KAVOHudUtils>(shared_from_this());
    hud->hide(true, kHudToastSeconds);
    msgHUD = hud;
}

void KAVOHudUtils::hudWasHidden(ProgressHUD&) {
    // After reset the member is already null, and a callback that still arrives has nothing to
    // remove.
    if (!msgHUD) return;
    msgHUD->removeFromSuperview();
    msgHUD = nullptr;
}

// The tag and the LoadingOverlay type are what hideLoadingInView recognises, so both must stay as
// they are here. A view that is given two overlays is entered in hudArr twice.
std::shared_ptr<UIView> KAVOHudUtils::addOverlay(const std::shared_ptr<UIView>& view,
                                                 const UIColor& background) {
    auto overlay = std::make_shared<LoadingOverlay>(view->bounds());
    overlay->setTag(kLoadingTag);
    overlay->setBackgroundColor(background);
    ::addOverlay(view, overlay);
    hudArr.push_back(view);
    return overlay;
}

// Centred by the screen's size. On a 320 by 568 screen the box starts at x (320 - 100) / 2 = 110
// and y (568 - 64) * 0.5 - 50 = 202.
std::shared_ptr<UIView> KAVOHudUtils::addBox(const std::shared_ptr<UIView>& overlay) {
    CGSize screen = UIScreen::mainScreen().bounds().size;
    auto box = std::make_shared<UIView>(CGRectMake((screen.width - kBoxSide) / 2,
                                                   (screen.height - kBarsHeight) * 0.5 - kBoxSide / 2,
                                                   kBoxSide, kBoxSide));
    box->setBackgroundColor(UIColor::blackColor().colorWithAlphaComponent(0.5));
    box->layer().cornerRadius = 8;
    overlay->addSubview(box);
    return box;
}

void KAVOHudUtils::toggleLoadingInView(const std::shared_ptr<UIView>& view, unsigned position) {
    toggleLoadingInView(view, position, true);
}

void KAVOHudUtils::toggleLoadingInView(const std::shared_ptr<UIView>& view, unsigned position,
                                       bool withClearColor) {
    if (!view) return;
    auto overlay = addOverlay(view, withClearColor ? UIColor::clearColor() : UIColor::whiteColor());
    // Placed by the screen's size, not the view's: the spinner stands at the screen's middle.
    CGSize screen = UIScreen::mainScreen().bounds().size;
    // This is the spinner's top edge: on a screen 568 high, 168 for position 1 and 252 for any
    // other value.
    CGFloat y = position == 1 ? (screen.height - kBarsHeight) / 3 : (screen.height - kBarsHeight) / 2;
    overlay->addSubview(makeSpinner((screen.width - kSpinnerSide) / 2, y));
}

void KAVOHudUtils::toggleLoginLoadingInView(const std::shared_ptr<UIView>& view) {
    if (!view) return;
    auto box = addBox(addOverlay(view, UIColor::clearColor()));
    // Centres the spinner in the box: (100 - 32) / 2 = 34 both ways.
    box->addSubview(makeSpinner(34, 34));
}

void KAVOHudUtils::toggleUploadLoadingInView(const std::shared_ptr<UIView>& view) {
    if (!view) return;
    auto box = addBox(addOverlay(view, UIColor::clearColor()));
    // Raised to make room for the text: the spinner ends at 20 + 32 = 52 and the label runs from
    // 54 to 88.
    box->addSubview(makeSpinner(34, 20));
    auto label = std::make_shared<UILabel>(CGRectMake(0, 54, kBoxSide, 34));
    label->setText("上传中...");
    label->setTextColor(UIColor::whiteColor());
    label->setFont(UIFont::fontWithName("Arial", 14));
    label->setTextAlignment(NSTextAlignment::Center);
    box->addSubview(label);
}

void KAVOHudUtils::hideLoadingInView(const std::shared_ptr<UIView>& view) {
    if (!view) return;
    auto isView = [&](const std::weak_ptr<UIView>& entry) { return entry.lock() == view; };
    if (std::none_of(hudArr.begin(), hudArr.end(), isView)) return;
    // Drops every entry of this view, matching the removal of all its overlays below, and clears
    // out entries whose views no longer exist.
    std::erase_if(hudArr,
                  [&](const std::weak_ptr<UIView>& entry) { return entry.expired() || isView(entry); });
    // Every overlay the view was given goes, so none is left taking its touches.
    auto subviews = view->subviews();
    // Walks a copy of the list, since removing a subview changes the view's own.
    for (const auto& subview : subviews) {
        // The type is checked as well as the tag, so another subview that happens to carry the
        // same number stays.
        if (subview->tag() == kLoadingTag && std::dynamic_pointer_cast<LoadingOverlay>(subview)) {
            subview->removeFromSuperview();
        }
    }
}

void KAVOHudUtils::dismissAllHUDWhenEnterVC() {
    while (getDismissQueenCount() > 0) AlertHUD::dismissCurrentHUD();
    if (getRetainQueenCount() > 0) removeAllRetainQueueObject();
}

// The keyboard observers stay registered, so the offset follows the next keyboard notification
// again.
void KAVOHudUtils::reset() {
    if (msgHUD) msgHUD->removeFromSuperview();
    msgHUD = nullptr;
    keyboardOffsetY = 0;
    hudArr.clear();
}
