#include "Platform/UIKit/PendingTransition.h"

PendingTransition::~PendingTransition() {
    if (state_->timer) RunLoop::main().cancel(state_->timer);
}

void PendingTransition::schedule(RunLoop::Duration delay, std::function<void()> finish) {
    finishNow();
    state_->finish = std::move(finish);
    std::weak_ptr<State> weak = state_;
    state_->timer = RunLoop::main().schedule(delay, [weak] {
        auto state = weak.lock();
        if (!state || !state->finish) return;
        state->timer = 0;
        auto finish = std::move(state->finish);
        state->finish = nullptr;
        finish();
    });
}

void PendingTransition::finishNow() {
    if (!state_->finish) return;
    if (state_->timer) RunLoop::main().cancel(state_->timer);
    state_->timer = 0;
    auto finish = std::move(state_->finish);
    state_->finish = nullptr;
    finish();
}

bool PendingTransition::isPending() const {
    return static_cast<bool>(state_->finish);
}
