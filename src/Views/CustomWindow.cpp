/*
 * Slides a view into sight and back by changing its transform alone, so the place where it was
 * laid out is kept and the identity transform returns it there. Each show or hide takes a new
 * number from shownOrHidden_, and an animation's end changes the window's hidden state if its
 * number is still the latest. The animation closures hold the window weakly and do nothing once it
 * is gone.
 */
#include "Views/CustomWindow.h"

#include "Platform/UIKit/UIScreen.h"

namespace {

constexpr double kSlideSeconds = 0.1;

}  // namespace

CustomWindow::CustomWindow(const std::shared_ptr<UIView>& view) : UIWindow(UIScreen::mainScreen().bounds()) {
    setBackgroundColor(UIColor::clearColor());
    setWindowLevel(UIWindowLevelAlert);
    animationView = view;
    if (view) {
        view->setBackgroundColor(UIColor::clearColor());
        addSubview(view);
    }
    // The observer is a member, so it ends before the window does.
    hideObserver_ = NotificationCenter::defaultCenter().addObserver(
        "hideTopWindow", nullptr, [this](const Notification&) { hideWithAnimationTime(animationTime); });
}

std::weak_ptr<CustomWindow> CustomWindow::weakSelf() {
    // Needs a shared_ptr that already owns the window, so this cannot be called from the
    // constructor.
    return std::static_pointer_cast<CustomWindow>(shared_from_this());
}

void CustomWindow::showWithAnimationTime(double seconds) {
    animationTime = seconds;
    // The window must be visible before the slide starts, or the movement would not be seen.
    makeKeyAndVisible();
    auto weak = weakSelf();
    unsigned request = ++shownOrHidden_;
    UIView::animateWithDuration(
        seconds, 0, UIViewAnimationOptionCurveEaseIn,
        [weak] {
            UIView::animateWithDuration(kSlideSeconds, [weak] {
                auto self = weak.lock();
                auto view = self ? self->animationView.lock() : nullptr;
                if (view) view->setTransform(self->shownTransform(*view));
            });
        },
        [weak, request](bool) {
            auto self = weak.lock();
            if (self && self->shownOrHidden_ == request) self->setHidden(false);
        });
}

void CustomWindow::hideWithAnimationTime(double seconds) {
    animationTime = seconds;
    auto weak = weakSelf();
    unsigned request = ++shownOrHidden_;
    UIView::animateWithDuration(
        seconds, 0, UIViewAnimationOptionCurveEaseOut,
        [weak, request] {
            UIView::animateWithDuration(
                kSlideSeconds,
                [weak] {
                    auto self = weak.lock();
                    if (auto view = self ? self->animationView.lock() : nullptr) {
                        view->setTransform(CGAffineTransformIdentity);
                    }
                },
                [weak, request](bool) {
                    // Hiding waits for the end of the slide, so the view is seen leaving. If this
                    // hide took number 2 and a show then took 3, the numbers differ and the window
                    // stays visible.
                    auto self = weak.lock();
                    if (self && self->shownOrHidden_ == request) self->setHidden(true);
                });
        },
        nullptr);
}

CGAffineTransform CustomWindow::shownTransform(const UIView& view) const {
    // Centre and bounds ignore the transform, unlike the frame, so a view that is already up gives
    // the same result. In a window 568 high, a view 200 high laid at y 568 has its bottom at 768
    // and moves by -200.
    CGFloat bottom = view.center().y + view.bounds().size.height / 2;
    return CGAffineTransformMakeTranslation(0, bounds().size.height - bottom);
}

void CustomWindow::show() {
    // Outdates the end of an animation still running, which could otherwise change the hidden
    // state set here.
    ++shownOrHidden_;
    if (auto view = animationView.lock()) view->setTransform(shownTransform(*view));
    setHidden(false);
}

void CustomWindow::hide() {
    ++shownOrHidden_;
    if (auto view = animationView.lock()) view->setTransform(CGAffineTransformIdentity);
    setHidden(true);
}

void CustomWindow::touchesBegan(const std::vector<UITouch>& touches) {
    if (touches.empty()) return;
    CGPoint location = touches.front().locationInView(this);
    auto view = animationView.lock();
    // The frame includes the transform, so the touch is tested against where the view is seen. If
    // the view is gone, a touch anywhere hides the window.
    if (!view || !CGRectContainsPoint(view->frame(), location)) hideWithAnimationTime(animationTime);
}
