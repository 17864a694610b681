#pragma once

#include <functional>
#include <memory>

#include "Platform/Foundation/RunLoop.h"

// The end of a screen transition still to come: it runs after its delay on the main loop, or
// at once when the next transition of the same owner starts, so transitions never overlap.
// Letting go of it cancels the end without running it.
class PendingTransition {
public:
    PendingTransition() = default;
    PendingTransition(const PendingTransition&) = delete;
    PendingTransition& operator=(const PendingTransition&) = delete;
    ~PendingTransition();

    // Finishes any pending end first, then schedules `finish` after `delay`.
    void schedule(RunLoop::Duration delay, std::function<void()> finish);
    // Runs the pending end now, if any.
    void finishNow();
    bool isPending() const;

private:
    struct State {
        std::function<void()> finish;
        RunLoop::TimerId timer = 0;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Durations of the transitions a person sees.
inline constexpr RunLoop::Duration kNavigationTransitionDuration{350};
inline constexpr RunLoop::Duration kPresentationTransitionDuration{400};
