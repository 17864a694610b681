#pragma once

#include <memory>
#include <utility>

#include "Platform/Reactive/Multicast.h"

// An observable value: get() and set() it; signal() sends the current value first, then the value
// of every set(), equal or not (add distinctUntilChanged() where repeats matter). When the property
// goes away its observers complete. Main thread only; capture the owner weakly in observers.
//
//   Property<std::string> username;
//   auto valid = username.signal().map([](const std::string& text) { return !text.empty(); });
//   shouldDisplayEmptyDataSet.bind(combineLatest(...).map(...));
template <class T>
class Property {
public:
    explicit Property(T initial = T()) : state_(std::make_shared<State>(std::move(initial))) {}
    ~Property() {
        state_->binding.dispose();
        state_->observers->sendCompleted();
    }
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    const T& get() const { return state_->value; }

    void set(T value) { State::assign(state_, std::move(value)); }

    Signal<T> signal() const {
        return Signal<T>::create([weak = std::weak_ptr(state_)](Subscriber<T> subscriber) {
            auto state = weak.lock();
            if (!state) {
                subscriber.sendCompleted();
                return Disposable();
            }
            Disposable joined = state->observers->add(subscriber);
            T current = state->value;
            subscriber.sendNext(current);
            return joined;
        });
    }

    // Follows `source` from now on, until the property goes away or is bound to another signal.
    void bind(const Signal<T>& source) {
        state_->binding.dispose();
        state_->binding = source.subscribeNext([weak = std::weak_ptr(state_)](const T& value) {
            if (auto state = weak.lock()) State::assign(state, value);
        });
    }

private:
    struct State {
        explicit State(T initial) : value(std::move(initial)) {}
        T value;
        std::shared_ptr<detail::Multicast<T>> observers = std::make_shared<detail::Multicast<T>>();
        Disposable binding;

        // Takes the state by value: observers may let go of the property's owner while the value goes
        // round, and each gets the value as set, even when one of them sets another.
        static void assign(std::shared_ptr<State> state, T value) {
            state->value = std::move(value);
            T sent = state->value;
            state->observers->sendNext(sent);
        }
    };

    std::shared_ptr<State> state_;
};
