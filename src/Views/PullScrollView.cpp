/*
 * Drops a dimmed panel with the summary card into a view and takes it out again, each with a
 * half-second slide. The constructor builds the card at the panel's width and makes its height the
 * scroll range, so a shorter panel scrolls. The frame the panel has when it is shown is its
 * resting place, so it must be set before that call.
 */
#include "Views/PullScrollView.h"

#include "Platform/SpringAnimation/SpringAnimation.h"
#include "Platform/UIKit/ViewOverlay.h"

namespace {

constexpr double kPullSlideSeconds = 0.5;

}  // namespace

PullScrollView::PullScrollView(CGRect frame) : UIScrollView(frame) {
    setShowsVerticalScrollIndicator(false);
    setShowsHorizontalScrollIndicator(false);
    initViews();
}

void PullScrollView::initViews() {
    pullView = std::make_shared<PullAnimationView>(frame().size.width);
    setBackgroundColor(UIColor::colorWithWhite(0, 0.6));
    addSubview(pullView);
    setContentSize({frame().size.width, pullView->frame().size.height});
}

void PullScrollView::setContentModel(std::shared_ptr<MyClassPullContentModel> model) {
    // The panel keeps the model at once, while the card stores its own reference only when the
    // server's answer fills it.
    contentModel = model;
    pullView->setContentModel(std::move(model));
}

void PullScrollView::showPullScrollViewInSuperView(const std::shared_ptr<UIView>& view) {
    CGRect rest = frame();
    // The slide starts one panel height higher: a panel 504 tall that rests at y = 64 starts at y
    // = -440.
    setFrame(CGRectOffset(rest, 0, -rest.size.height));
    std::weak_ptr<UIView> weak = std::static_pointer_cast<UIView>(shared_from_this());
    UIView::animateWithDuration(
        kPullSlideSeconds, 0, UIViewAnimationOptionBeginFromCurrentState,
        [weak, rest] {
            if (auto self = weak.lock()) self->setFrame(rest);
        },
        nullptr);
    for (const auto& part : pullView->mainView->subviews()) showCircleWithCircleView(part);
    addOverlay(view, std::static_pointer_cast<UIView>(shared_from_this()));
}

// The part springs open from a frame 10 points smaller on every side.
void PullScrollView::showCircleWithCircleView(const std::shared_ptr<UIView>& view) {
    CGRect to = view->frame();
    // The centre stays in place: a part of 300 × 187 at (10, 10) starts as 280 × 167 at (20, 20).
    CGRect from{{to.origin.x + 10, to.origin.y + 10}, {to.size.width - 20, to.size.height - 20}};
    SpringAnimation::animateFrame(view, from, to, 15, 10, "frameCircleAnimation");
}

void PullScrollView::dismissPullScrollView() {
    CGRect shown = frame();
    std::weak_ptr<UIView> weak = std::static_pointer_cast<UIView>(shared_from_this());
    UIView::animateWithDuration(
        kPullSlideSeconds, 0, UIViewAnimationOptionBeginFromCurrentState,
        [weak, shown] {
            if (auto self = weak.lock()) self->setFrame(CGRectOffset(shown, 0, -shown.size.height));
        },
        [weak](bool) {
            if (auto self = weak.lock()) self->removeFromSuperview();
        });
}
