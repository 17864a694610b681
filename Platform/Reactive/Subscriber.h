#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/Error.h"

// What one subscription does with each event; any of the three may be left empty.
// With designated initialisers: signal.subscribe({.next = ..., .completed = ...}).
template <class T>
struct Observer {
    std::function<void(const T&)> next = nullptr;
    std::function<void(const Error&)> error = nullptr;
    std::function<void()> completed = nullptr;
};

namespace detail {

// One subscription. It delivers values until it ends by an error, by completion or by disposal;
// then it lets its observer go (and with it whatever the observer captured) and disposes what
// the signal set up for it. Events and disposal may come from different threads.
template <class T>
class SubscriberState {
public:
    explicit SubscriberState(Observer<T> observer)
        : observer_(std::make_shared<const Observer<T>>(std::move(observer))) {}
    SubscriberState(const SubscriberState&) = delete;
    SubscriberState& operator=(const SubscriberState&) = delete;

    void next(const T& value) {
        std::shared_ptr<const Observer<T>> observer;
        {
            std::lock_guard lock(mutex_);
            observer = observer_;
        }
        // The copy keeps the observer alive should it end this subscription while it runs.
        if (observer && observer->next) observer->next(value);
    }

    void error(const Error& error) {
        Ending ending = end();
        if (ending.observer && ending.observer->error) ending.observer->error(error);
        ending.upstream.dispose();
    }

    void completed() {
        Ending ending = end();
        if (ending.observer && ending.observer->completed) ending.observer->completed();
        ending.upstream.dispose();
    }

    void dispose() { end().upstream.dispose(); }

    // Keeps what the signal set up for this subscription, to dispose it when the subscription ends.
    void attach(Disposable upstream) {
        {
            std::lock_guard lock(mutex_);
            if (!ended_) {
                upstream_ = std::move(upstream);
                return;
            }
        }
        upstream.dispose();
    }

    bool hasEnded() {
        std::lock_guard lock(mutex_);
        return ended_;
    }

private:
    struct Ending {
        std::shared_ptr<const Observer<T>> observer;
        Disposable upstream;
    };

    Ending end() {
        std::lock_guard lock(mutex_);
        if (ended_) return {};
        ended_ = true;
        return {std::exchange(observer_, nullptr), std::exchange(upstream_, {})};
    }

    std::mutex mutex_;
    bool ended_ = false;
    std::shared_ptr<const Observer<T>> observer_;
    Disposable upstream_;
};

}  // namespace detail

// The sending side of one subscription, handed to a signal's producer. Nothing is delivered
// after the first error or completion, nor after the subscription was disposed.
template <class T>
class Subscriber {
public:
    explicit Subscriber(std::shared_ptr<detail::SubscriberState<T>> state) : state_(std::move(state)) {}

    void sendNext(const T& value) const { state_->next(value); }
    void sendError(const Error& error) const { state_->error(error); }
    void sendCompleted() const { state_->completed(); }
    // True once the subscription has ended; a producer can stop its work then.
    bool isDisposed() const { return state_->hasEnded(); }

private:
    std::shared_ptr<detail::SubscriberState<T>> state_;
};
