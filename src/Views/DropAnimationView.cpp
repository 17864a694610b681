/*
 * Turns a pan on a picture into a change of the picture's height, then hands the frame reached to
 * a spring that takes it back to restingFrame(). The pull's starting point is kept in beginPoint
 * from the pan's first event, and each later move is measured from it. Taps and finished pulls
 * meet in the same callback, which may be unset.
 */
#include "Views/DropAnimationView.h"

#include "Platform/SpringAnimation/SpringAnimation.h"
#include "Views/ViewAncestor.h"

namespace {

constexpr CGFloat kTop = 20;
constexpr double kBounciness = 15;
constexpr double kSpeed = 10;

}  // namespace

DropAnimationView::DropAnimationView(CGRect frame) : UIView(frame) {
    createViews();
}

CGRect DropAnimationView::restingFrame() const {
    // As high as the view but 20 points lower, so the picture's bottom lies 20 points below the
    // view's.
    return CGRectMake(0, kTop, bounds().size.width, bounds().size.height);
}

void DropAnimationView::createViews() {
    imgView = std::make_shared<UIImageView>(restingFrame());
    imgView->setUserInteractionEnabled(true);
    addSubview(imgView);

    auto pan =
        std::make_shared<UIPanGestureRecognizer>([](const std::shared_ptr<UIGestureRecognizer>& recognizer) {
            // The handler captures nothing and finds the view by walking up from the picture, so
            // the recognizer does not keep its own view alive.
            auto view = ancestorOfType<DropAnimationView>(recognizer->view());
            if (auto pan = std::dynamic_pointer_cast<UIPanGestureRecognizer>(recognizer); view && pan)
                view->panAction(*pan);
        });
    imgView->addGestureRecognizer(pan);
    auto tap =
        std::make_shared<UITapGestureRecognizer>([](const std::shared_ptr<UIGestureRecognizer>& recognizer) {
            if (auto view = ancestorOfType<DropAnimationView>(recognizer->view())) view->tapAction();
        });
    tap->setNumberOfTouchesRequired(1);
    // The tap waits until the pan has failed, so one touch does not run completeBlock through
    // both.
    tap->requireGestureRecognizerToFail(pan);
    imgView->addGestureRecognizer(tap);
}

void DropAnimationView::tapAction() {
    if (completeBlock) completeBlock();
}

void DropAnimationView::panAction(UIPanGestureRecognizer& pan) {
    CGPoint location = pan.locationInView(imgView.get());
    switch (pan.state()) {
        case UIGestureRecognizerState::Began:
            beginPoint = location;
            break;
        case UIGestureRecognizerState::Changed:
            // With a view 200 high, a pull begun at y 50 and now at 120 gives 120 - 50 + 200 =
            // 270. The top stays at kTop during the pull, so the picture's coordinates, in which
            // both points are measured, do not shift.
            imgView->setFrame(
                CGRectMake(0, kTop, bounds().size.width, location.y - beginPoint.y + bounds().size.height));
            break;
        default:
            // A cancelled pull lands here as well as a finished one, so the picture is not left
            // stretched.
            showPopWithPopView(imgView, imgView->frame());
            if (completeBlock) completeBlock();
            break;
    }
}

void DropAnimationView::showPopWithPopView(const std::shared_ptr<UIView>& view, CGRect startRect) {
    SpringAnimation::animateFrame(view, startRect, restingFrame(), kBounciness, kSpeed, "yAnimation");
}
