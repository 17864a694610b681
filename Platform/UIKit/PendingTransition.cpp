/*
 * Holds at most one end per owner, plus a count over all owners that tells whether any transition
 * is under way. The timer, finishNow and the destructor all take an end out through takeEnd, which
 * keeps the count in step.
 */
#include "Platform/UIKit/PendingTransition.h"

#include "Platform/UIKit/TransitionsUnderWay.h"

namespace {

// Ends still to come, over every owner.
int pendingEnds = 0;

// The pending end taken out, if any, so that it runs at most once.
std::function<void()> takeEnd(std::function<void()>& pending, RunLoop::TimerId& timer) {
    if (!pending) return nullptr;
    --pendingEnds;
    timer = 0;
    // Moved out before it runs, so code called by the end finds it no longer pending.
    auto finish = std::move(pending);
    pending = nullptr;
    return finish;
}

}  // namespace

PendingTransition::~PendingTransition() {
    if (state_->timer) RunLoop::main().cancel(state_->timer);
    // The returned end is dropped unrun, but the count still falls.
    takeEnd(state_->finish, state_->timer);
}

void PendingTransition::schedule(RunLoop::Duration delay, std::function<void()> finish) {
    finishNow();
    if (!finish) return;
    state_->finish = std::move(finish);
    ++pendingEnds;
    // A weak pointer, so a waiting timer does not keep the state alive.
    std::weak_ptr<State> weak = state_;
    state_->timer = RunLoop::main().schedule(delay, [weak] {
        auto state = weak.lock();
        if (!state) return;
        if (auto finish = takeEnd(state->finish, state->timer)) finish();
    });
}

void PendingTransition::finishNow() {
    if (state_->timer) RunLoop::main().cancel(state_->timer);
    if (auto finish = takeEnd(state_->finish, state_->timer)) finish();
}

bool PendingTransition::isPending() const {
    return static_cast<bool>(state_->finish);
}

bool screenTransitionUnderWay() {
    return pendingEnds > 0;
}
