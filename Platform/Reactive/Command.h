#pragma once

#include <functional>
#include <memory>

#include "Platform/Foundation/Value.h"
#include "Platform/Reactive/Signal.h"

// An action of a view model that a screen triggers and observes. execute(input) asks the factory
// for the input's signal and subscribes to it once; that is one execution. One execution at a
// time: while one runs, or while the enabled signal last sent false, execute() runs nothing and
// returns a signal that fails with notEnabledError().
//
//   loginCommand = std::make_shared<Command>(validLoginSignal, [weak](const Value&) {
//       auto self = weak.lock();
//       return self ? self->loginWithLoginname(self->username.get(), self->password.get())
//                   : Signal<Value>::empty();
//   });
//   results_.add(loginCommand->executionSignals().flatten().subscribeNext([weak](const Value& text) { ...
//   })); loading_ = loginCommand->executing().subscribeNext([](bool running) { ... });
//   loginCommand->execute(Value());
//
// executing() turns false before the execution's own subscribers hear that it ended, so they may
// execute again from there. When the command goes away its observers complete; executions still
// running go on. The factory is the command's only reference to its owner: capture it weakly.
// Main thread only.
class Command {
public:
    using Factory = std::function<Signal<Value>(const Value& input)>;

    explicit Command(Factory factory);
    // Enabled while `enabled` last sent true (and before it sends anything).
    Command(Signal<bool> enabled, Factory factory);
    ~Command();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // The execution's signal: it replays the execution's events to each subscriber, so all see
    // the same values however late they subscribe. A factory that returns a default-constructed
    // signal gives an execution that completes at once.
    Signal<Value> execute(const Value& input = Value());

    // Whether execute() would start an execution now.
    bool isEnabled() const;

    // Each of these sends the current state first, then each change.
    Signal<bool> enabled() const;
    Signal<bool> executing() const;

    // The signal of each execution as it starts, to subscribers at that moment.
    Signal<Signal<Value>> executionSignals() const;
    // The error of each execution that fails (refused executions are not among them).
    Signal<Error> errors() const;

    static Error notEnabledError();

private:
    struct State;
    std::shared_ptr<State> state_;
};
