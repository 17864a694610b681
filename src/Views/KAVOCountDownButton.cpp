/*
 * A button that shows the seconds left of a count-down, with a one-second timer that only triggers
 * a fresh reading of the monotonic clock. startWithSecond sets the total and the timer, timerStart
 * works out the rest and the title, and stop ends the run and sets the closing title. The button
 * must be owned by a shared pointer, since the callbacks receive one.
 */
#include "Views/KAVOCountDownButton.h"

#include <chrono>
#include <cmath>

KAVOCountDownButton::KAVOCountDownButton(CGRect frame) : UIButton(frame) {
    addTarget(
        nullptr,
        [](const std::shared_ptr<UIControl>& sender) {
            // The handler is registered on this button alone, so the sender is that button and the
            // cast holds.
            auto button = std::static_pointer_cast<KAVOCountDownButton>(sender);
            if (button->touchedDownBlock_) button->touchedDownBlock_(button, button->tag());
        },
        UIControlEventTouchUpInside);
}

KAVOCountDownButton::Ptr KAVOCountDownButton::self() {
    return std::static_pointer_cast<KAVOCountDownButton>(shared_from_this());
}

void KAVOCountDownButton::startWithSecond(int32_t totalSecond) {
    // A second start replaces the running count-down instead of leaving two timers ticking.
    timer_.reset();
    totalSecond_ = totalSecond;
    second_ = totalSecond;
    // The timer is the button's own, so it stops when the button goes.
    timer_ = std::make_unique<ScheduledTimer>(std::chrono::seconds(1), true, [this] { timerStart(); });
    startDate_ = Clock::monotonicNow();
}

void KAVOCountDownButton::timerStart() {
    double elapsed = std::chrono::duration<double>(Clock::monotonicNow() - startDate_).count();
    // Rounds to the nearest second, so a tick slightly early still counts: with 60 in total, 0.98
    // s elapsed gives 59, and a late tick at 5.2 s gives 55.
    second_ = totalSecond_ - static_cast<int32_t>(elapsed + 0.5);
    // Zero is still shown for a second; a count from 60 stops at the tick near 61 s.
    if (second_ < 0) {
        stop();
        return;
    }
    auto button = self();
    int32_t left = second_;
    setTitleForNormalAndDisabled(
        [&] { return didChangeBlock_ ? didChangeBlock_(button, left) : "[" + std::to_string(left) + "]"; });
}

void KAVOCountDownButton::stop() {
    // A repeated call does nothing, so the finishing callback isn't run again for the same
    // count-down.
    if (!timer_ || !timer_->isValid()) return;
    // Invalidated but not destroyed, because timerStart calls this from inside the timer's own
    // function.
    timer_->invalidate();
    second_ = totalSecond_;
    if (didFinishedBlock_) {
        auto button = self();
        int32_t total = totalSecond_;
        setTitleForNormalAndDisabled([&] { return didFinishedBlock_(button, total); });
        return;
    }
    setTitle("获取验证码", UIControlStateNormal);
    setTitle("获取验证码", UIControlStateDisabled);
    setTitleColor(UIColor::colorWithRGB255(177, 177, 177), UIControlStateDisabled);
}

void KAVOCountDownButton::setTitleForNormalAndDisabled(const std::function<std::string()>& title) {
    // The title function runs once for each state, so an owner's callback is called twice per tick
    // and must give the same text both times.
    setTitle(title(), UIControlStateNormal);
    setTitle(title(), UIControlStateDisabled);
}
