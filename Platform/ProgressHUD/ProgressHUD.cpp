/*
 * Shows and hides a full-size overlay by changing its alpha, with `showing_` telling which way it
 * last went. Both ways of hiding end in done(), which detaches the HUD if asked and then tells the
 * delegate. A delayed hide only sets a timer that later calls the plain hide.
 */
#include "Platform/ProgressHUD/ProgressHUD.h"

#include <chrono>

namespace {

constexpr double kFadeSeconds = 0.3;

}  // namespace

ProgressHUD::ProgressHUD(const std::shared_ptr<UIView>& view) : UIView(view ? view->bounds() : CGRectZero) {
    setBackgroundColor(UIColor::clearColor());
    setAlpha(0);
}

std::shared_ptr<ProgressHUD> ProgressHUD::showHUDAddedTo(const std::shared_ptr<UIView>& view, bool animated) {
    if (!view) return nullptr;
    auto hud = std::make_shared<ProgressHUD>(view);
    view->addSubview(hud);
    hud->show(animated);
    return hud;
}

void ProgressHUD::show(bool animated) {
    showing_ = true;
    // Drops a pending delayed hide, which would otherwise close the HUD that has just been shown
    // again.
    hideTimer_.reset();
    if (animated) {
        UIView::animateWithDuration(kFadeSeconds, [this] { setAlpha(1); });
    } else {
        setAlpha(1);
    }
}

void ProgressHUD::hide(bool animated) {
    hideTimer_.reset();
    // Hiding a HUD that is not showing stops here, so the delegate is not told again.
    if (!showing_) return;
    showing_ = false;
    if (!animated) {
        setAlpha(0);
        done();
        return;
    }
    // The completion holds the HUD weakly: if it is released during the fade, done() is skipped.
    auto weak = std::weak_ptr<Object>(weak_from_this());
    UIView::animateWithDuration(
        kFadeSeconds, [this] { setAlpha(0); },
        [weak](bool) {
            if (auto self = std::static_pointer_cast<ProgressHUD>(weak.lock())) self->done();
        });
}

void ProgressHUD::hide(bool animated, double afterDelay) {
    // Adding 0.5 before the cast rounds to the nearest millisecond: 1.2346 s gives 1235.1, cut to
    // 1235.
    auto delay = std::chrono::milliseconds(static_cast<int64_t>(afterDelay * 1000 + 0.5));
    // The timer belongs to the HUD, so it never fires for a HUD that is gone.
    hideTimer_ = std::make_unique<ScheduledTimer>(delay, false, [this, animated] { hide(animated); });
}

void ProgressHUD::done() {
    // Leaving the superview may release the last other owner, and the delegate is still to be
    // handed `*this`.
    auto keep = shared_from_this();
    if (removeFromSuperViewOnHide) removeFromSuperview();
    if (auto d = delegate.lock()) d->hudWasHidden(*this);
}

// In bounds of 320 by 480 with a yOffset of -50 the centre is (160, 190).
CGPoint ProgressHUD::boxCenter() const {
    CGRect b = bounds();
    return {CGRectGetMidX(b) + xOffset, CGRectGetMidY(b) + yOffset};
}

void ProgressHUD::describe(ScreenDescription& description) const {
    std::string line = "hud";
    if (mode == ProgressHUDMode::Indeterminate) line += " spinner";
    if (!labelText.empty()) line += " " + quotedForDescription(labelText);
    if (!detailsLabelText.empty()) line += " " + quotedForDescription(detailsLabelText);
    description.addLine(line);
}
