/*
 * Records a frame animation, puts the view at its start rectangle, then lets UIView animate it to
 * the target; bounciness and speed go into the record only.
 */
#include "Platform/SpringAnimation/SpringAnimation.h"

#include "Platform/Components/CallRecorder.h"
#include "Platform/UIKit/UIView.h"

namespace {

// How long a spring of this kind takes to settle.
constexpr double kSettleSeconds = 0.5;

}  // namespace

void SpringAnimation::animateFrame(const std::shared_ptr<UIView>& view, CGRect from, CGRect to,
                                   double bounciness, double speed, const std::string& key) {
    if (!view) return;
    CallRecorder::shared().record("Spring", key,
                                  Value::Dictionary{{"bounciness", bounciness}, {"speed", speed}});
    view->setFrame(from);
    // Held weakly, so the animation block does not keep the view alive; once it is gone, the block
    // does nothing.
    std::weak_ptr<UIView> weak = view;
    UIView::animateWithDuration(
        kSettleSeconds, 0, 0.5, 0, UIViewAnimationOptions{},
        [weak, to] {
            if (auto view = weak.lock()) view->setFrame(to);
        },
        nullptr);
}
