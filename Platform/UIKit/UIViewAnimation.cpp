/*
 * Gives UIView its block-based animation calls without producing any frames in between. The
 * animation and transition entry points hand their blocks to runAnimation, which runs the changes
 * before it returns and leaves the completion to the main run loop. Spring damping, initial
 * velocity and the transition's view have no effect on the result.
 */
#include <chrono>
#include <cmath>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UIView.h"

namespace {

RunLoop::Duration milliseconds(double seconds) {
    // Rounds to the nearest millisecond and clamps at zero: 0.25 gives 250, 0.0004 gives 0, and a
    // negative time gives 0.
    return RunLoop::Duration(std::max<int64_t>(0, std::llround(seconds * 1000)));
}

// The changes are the end state at once; what remains of an animation is its completion,
// which a repeating animation never reaches.
void runAnimation(double duration, double delay, UIViewAnimationOptions options,
         const std::function<void()>& animations, std::function<void(bool)> completion) {
    if (animations) animations();
    if (!completion || (options & UIViewAnimationOptionRepeat)) return;
    // The delay holds back only the completion. With delay 0.5 and duration 0.3 the changes are
    // already in place, and the completion is due after 500 + 300 = 800 ms.
    RunLoop::main().schedule(milliseconds(delay) + milliseconds(duration),
                             [completion = std::move(completion)] { completion(true); });
}

}  // namespace

void UIView::animateWithDuration(double duration, std::function<void()> animations,
                                 std::function<void(bool)> completion) {
    runAnimation(duration, 0, UIViewAnimationOptionNone, animations, std::move(completion));
}

void UIView::animateWithDuration(double duration, double delay, UIViewAnimationOptions options,
                                 std::function<void()> animations, std::function<void(bool)> completion) {
    runAnimation(duration, delay, options, animations, std::move(completion));
}

void UIView::animateWithDuration(double duration, double delay, CGFloat dampingRatio, CGFloat velocity,
                                 UIViewAnimationOptions options, std::function<void()> animations,
                                 std::function<void(bool)> completion) {
    (void)dampingRatio;
    (void)velocity;
    runAnimation(duration, delay, options, animations, std::move(completion));
}

void UIView::transitionWithView(const std::shared_ptr<UIView>& view, double duration,
                                UIViewAnimationOptions options, std::function<void()> animations,
                                std::function<void(bool)> completion) {
    (void)view;
    runAnimation(duration, 0, options, animations, std::move(completion));
}

void UIView::performWithoutAnimation(const std::function<void()>& actions) {
    if (actions) actions();
}
