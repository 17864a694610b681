#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UIButton.h"

// The "获取验证码" button that counts down once the code has been asked for. The seconds left are
// measured from the start, so late ticks never make the count drift; the title comes from the
// owner's callbacks, or is "[n]" while counting and "获取验证码" when done. Starting again while
// counting replaces the running count-down, and the count-down ends with the button.
//
//   button->didChange([](const auto&, int second) { return "重新获取[" + std::to_string(second) + "]"; });
//   button->startWithSecond(60);
class KAVOCountDownButton : public UIButton {
public:
    using Ptr = std::shared_ptr<KAVOCountDownButton>;
    using TouchedDownBlock = std::function<void(const Ptr& button, int tag)>;
    using DidChangeBlock = std::function<std::string(const Ptr& button, int second)>;
    using DidFinishedBlock = std::function<std::string(const Ptr& button, int totalSecond)>;

    explicit KAVOCountDownButton(CGRect frame = CGRectZero);

    void addToucheHandler(TouchedDownBlock block) { touchedDownBlock_ = std::move(block); }
    void didChange(DidChangeBlock block) { didChangeBlock_ = std::move(block); }
    void didFinished(DidFinishedBlock block) { didFinishedBlock_ = std::move(block); }

    void startWithSecond(int32_t totalSecond);
    // The timer's action, once a second.
    void timerStart();
    void stop();

    int32_t totalSecond() const { return totalSecond_; }
    int32_t second() const { return second_; }
    bool isCounting() const { return timer_ && timer_->isValid(); }

    std::string className() const override { return "KAVOCountDownButton"; }

private:
    Ptr self();
    void setTitleForNormalAndDisabled(const std::function<std::string()>& title);

    int32_t totalSecond_ = 0;
    int32_t second_ = 0;
    std::unique_ptr<ScheduledTimer> timer_;
    Clock::MonotonicTime startDate_;
    TouchedDownBlock touchedDownBlock_;
    DidChangeBlock didChangeBlock_;
    DidFinishedBlock didFinishedBlock_;
};
