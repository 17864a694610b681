/*
 * Runs one piece of asynchronous work at a time and lets observers follow it. Two flags decide
 * whether work may start; each write to either sends a ping, on which the boolean signals read the
 * flags again. The work's events go into a replaying multicast, whose signal is both returned to
 * the caller and announced to observers of executions. The callbacks given to the work hold the
 * shared state weakly, so work that outlasts the command still feeds its own subscribers.
 */
#include "Platform/Reactive/Command.h"

#include <optional>

#include "Platform/Reactive/Multicast.h"

struct Command::State {
    explicit State(Factory f) : factory(std::move(f)) {}

    bool isEnabled() const { return allowed && !running; }
    bool isRunning() const { return running; }

    void setRunning(bool value) {
        running = value;
        changes->sendNext(Unit{});
    }
    void setAllowed(bool value) {
        allowed = value;
        changes->sendNext(Unit{});
    }

    Factory factory;
    bool allowed = true;
    bool running = false;
    // Pings at every change of `allowed` or `running`; each observer reads the state it cares for.
    std::shared_ptr<detail::Multicast<Unit>> changes = std::make_shared<detail::Multicast<Unit>>();
    std::shared_ptr<detail::Multicast<Signal<Value>>> executions =
        std::make_shared<detail::Multicast<Signal<Value>>>();
    std::shared_ptr<detail::Multicast<Error>> errors = std::make_shared<detail::Multicast<Error>>();
    Disposable enabledInput;
};

namespace {

// The current value of `read` at once, then its value after each change that alters it. Reading
// the state at delivery, rather than sending what changed, keeps every observer in step with the
// state even when one of them executes the command from inside its callback.
template <class State>
Signal<bool> stateSignal(std::weak_ptr<State> weak, const std::shared_ptr<detail::Multicast<Unit>>& changes,
                         bool (State::*read)() const) {
    Signal<Unit> pings = detail::Multicast<Unit>::signal(changes);
    return Signal<bool>::create([weak, pings, read](Subscriber<bool> out) {
        auto last = std::make_shared<std::optional<bool>>();
        auto deliver = [weak, read, out, last] {
            auto state = weak.lock();
            if (!state) return;
            bool now = ((*state).*read)();
            // `last` starts empty, which equals neither bool, so the first call sends. It is set
            // before sendNext() because the observer may change the state and re-enter here.
            if (*last == now) return;
            *last = now;
            out.sendNext(now);
        };
        // Joined before the first delivery, so a change the observer makes during that delivery
        // still pings.
        Disposable joined = pings.subscribe(
            {.next = [deliver](const Unit&) { deliver(); }, .completed = [out] { out.sendCompleted(); }});
        deliver();
        return joined;
    });
}

}  // namespace

Command::Command(Factory factory) : state_(std::make_shared<State>(std::move(factory))) {}

Command::Command(Signal<bool> enabled, Factory factory) : Command(std::move(factory)) {
    // The delegated constructor has already made the state, so a signal that sends during
    // subscription finds it.
    state_->enabledInput = enabled.subscribeNext([weak = std::weak_ptr(state_)](bool allowed) {
        if (auto state = weak.lock()) state->setAllowed(allowed);
    });
}

Command::~Command() {
    // Disposed first, so no enabled value arrives while the observers complete. The multicasts are
    // ended explicitly because an execute() further up the stack may still hold the state.
    state_->enabledInput.dispose();
    state_->changes->sendCompleted();
    state_->executions->sendCompleted();
    state_->errors->sendCompleted();
}

Signal<Value> Command::execute(const Value& input) {
    // A local reference: an observer below may destroy the command.
    auto state = state_;
    if (!state->isEnabled()) return Signal<Value>::error(notEnabledError());
    // Set before the factory runs, so an execute() made by the factory or by an observer of this
    // change is refused.
    state->setRunning(true);
    Signal<Value> work = state->factory(input);
    if (!work) work = Signal<Value>::empty();

    auto replay = std::make_shared<detail::Multicast<Value>>(true);
    Signal<Value> execution =
        Signal<Value>::create([replay](Subscriber<Value> subscriber) { return replay->add(subscriber); });
    // Announced before the work is subscribed, so observers can join ahead of a value sent
    // synchronously.
    state->executions->sendNext(execution);

    std::weak_ptr<State> weak = state;
    // The returned Disposable is dropped: disposing a subscription to `execution` leaves the work
    // running.
    work.subscribe({
        .next = [replay](const Value& value) { replay->sendNext(value); },
        .error =
            [replay, weak](const Error& error) {
                // Locked once for both uses, so the state survives a replay subscriber that
                // destroys the command; `errors` is closed by then and ignores the error.
                auto state = weak.lock();
                if (state) state->setRunning(false);
                replay->sendError(error);
                if (state) state->errors->sendNext(error);
            },
        .completed =
            [replay, weak] {
                if (auto state = weak.lock()) state->setRunning(false);
                replay->sendCompleted();
            },
    });
    return execution;
}

bool Command::isEnabled() const {
    return state_->isEnabled();
}

Signal<bool> Command::enabled() const {
    return stateSignal<State>(state_, state_->changes, &State::isEnabled);
}

Signal<bool> Command::executing() const {
    return stateSignal<State>(state_, state_->changes, &State::isRunning);
}

Signal<Signal<Value>> Command::executionSignals() const {
    return detail::Multicast<Signal<Value>>::signal(state_->executions);
}

Signal<Error> Command::errors() const {
    return detail::Multicast<Error>::signal(state_->errors);
}

Error Command::notEnabledError() {
    return Error{.domain = "Command", .code = 1, .message = "command not enabled"};
}
