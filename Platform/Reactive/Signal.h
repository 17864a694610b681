#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Reactive/Subscriber.h"

// The value of a signal that only tells that something happened.
struct Unit {
    bool operator==(const Unit&) const = default;
};

template <class T>
class Signal;

namespace detail {

template <class S>
struct IsSignalType : std::false_type {};
template <class U>
struct IsSignalType<Signal<U>> : std::true_type {};
template <class S>
concept IsSignal = IsSignalType<S>::value;

template <class R, class F, class T>
using MapResult =
    std::conditional_t<std::is_void_v<R>, std::decay_t<std::invoke_result_t<const F&, const T&>>, R>;

// An observer that hands errors and completion on to `out` unchanged.
template <class U, class T>
Observer<T> forwardingTo(const Subscriber<U>& out, std::function<void(const T&)> next) {
    return {std::move(next), [out](const Error& error) { out.sendError(error); },
            [out] { out.sendCompleted(); }};
}

}  // namespace detail

// A cold stream of values that ends with at most one error or completion. Each subscription
// runs the producer anew; the producer gets the subscription's Subscriber and returns what
// disposes the work it started.
//
//   auto reply = Signal<Value>::create([](Subscriber<Value> subscriber) {
//       engine.call(..., [subscriber](const Value& data) {
//           subscriber.sendNext(data);
//           subscriber.sendCompleted();
//       });
//       return Disposable();
//   });
//   reply.map<Value>([](const Value& data) { return data["Data"]; }).subscribeNext(...);
//
// Threads: signals, subjects, properties and commands live on the main thread. A producer may
// send from another thread only into deliverOnMain(), which hops to the main loop.
//
// Memory: a subscription is owned by whoever sends to it (the subject it listens to, the request
// callback that holds its Subscriber), never by the Disposable returned from subscribe(), and it
// lets its observer go when it ends. So an observer that captures its owner strongly while the
// owner keeps the source alive (a view model observing its own property) is a cycle until the
// subscription ends: capture owners weakly (std::weak_ptr) in observers and producers, and keep
// the Disposable in the owner (ScopedDisposable, DisposeBag) or end the signal with the owner
// (takeUntil(lifetime.ended())). A producer's returned Disposable must not hold its Subscriber.
template <class T>
class Signal {
public:
    using ValueType = T;
    using Producer = std::function<Disposable(Subscriber<T>)>;

    // A signal that never sends anything; false in a boolean test until a real signal is assigned.
    Signal() = default;

    static Signal create(Producer producer) {
        Signal signal;
        signal.producer_ = std::make_shared<const Producer>(std::move(producer));
        return signal;
    }

    static Signal just(T value) {
        return create([value = std::move(value)](Subscriber<T> subscriber) {
            subscriber.sendNext(value);
            subscriber.sendCompleted();
            return Disposable();
        });
    }

    static Signal empty() {
        return create([](Subscriber<T> subscriber) {
            subscriber.sendCompleted();
            return Disposable();
        });
    }

    static Signal error(Error error) {
        return create([error = std::move(error)](Subscriber<T> subscriber) {
            subscriber.sendError(error);
            return Disposable();
        });
    }

    explicit operator bool() const { return producer_ != nullptr; }

    Disposable subscribe(Observer<T> observer) const {
        auto state = std::make_shared<detail::SubscriberState<T>>(std::move(observer));
        if (producer_) state->attach((*producer_)(Subscriber<T>(state)));
        return Disposable([weak = std::weak_ptr(state)] {
            if (auto subscription = weak.lock()) subscription->dispose();
        });
    }

    Disposable subscribeNext(std::function<void(const T&)> next) const {
        return subscribe({.next = std::move(next)});
    }

    // Each value transformed. map<Value>(...) fixes the value type, e.g. for a lambda returning text.
    template <class R = void, class F>
    Signal<detail::MapResult<R, F, T>> map(F transform) const {
        using U = detail::MapResult<R, F, T>;
        return Signal<U>::create([source = *this, transform = std::move(transform)](Subscriber<U> out) {
            return source.subscribe(detail::forwardingTo<U, T>(
                out, [out, transform](const T& value) { out.sendNext(transform(value)); }));
        });
    }

    Signal filter(std::function<bool(const T&)> predicate) const {
        return create([source = *this, predicate = std::move(predicate)](Subscriber<T> out) {
            return source.subscribe(detail::forwardingTo<T, T>(out, [out, predicate](const T& value) {
                if (predicate(value)) out.sendNext(value);
            }));
        });
    }

    // Drops each value equal to the one sent before it.
    Signal distinctUntilChanged() const requires std::equality_comparable<T> {
        return create([source = *this](Subscriber<T> out) {
            auto last = std::make_shared<std::optional<T>>();
            return source.subscribe(detail::forwardingTo<T, T>(out, [out, last](const T& value) {
                if (*last && **last == value) return;
                *last = value;
                out.sendNext(value);
            }));
        });
    }

    Signal startWith(T first) const {
        return create([source = *this, first = std::move(first)](Subscriber<T> out) {
            out.sendNext(first);
            if (out.isDisposed()) return Disposable();
            return source.subscribe(
                detail::forwardingTo<T, T>(out, [out](const T& value) { out.sendNext(value); }));
        });
    }

    // The first `count` values, then completion.
    Signal take(size_t count) const {
        return create([source = *this, count](Subscriber<T> out) {
            if (count == 0) {
                out.sendCompleted();
                return Disposable();
            }
            auto left = std::make_shared<size_t>(count);
            return source.subscribe(detail::forwardingTo<T, T>(out, [out, left](const T& value) {
                if (*left == 0) return;
                --*left;
                out.sendNext(value);
                if (*left == 0) out.sendCompleted();
            }));
        });
    }

    // Completes as soon as `trigger` sends a value or completes; an error of the trigger is ignored.
    template <class U>
    Signal takeUntil(Signal<U> trigger) const {
        return create([source = *this, trigger = std::move(trigger)](Subscriber<T> out) {
            CompositeDisposable both;
            both.add(trigger.subscribe({.next = [out](const U&) { out.sendCompleted(); },
                                        .completed = [out] { out.sendCompleted(); }}));
            if (!out.isDisposed()) {
                both.add(source.subscribe(
                    detail::forwardingTo<T, T>(out, [out](const T& value) { out.sendNext(value); })));
            }
            return Disposable(both);
        });
    }

    // Every event is delivered on a later turn of the main loop, in order, whichever thread sent it.
    // Events still on their way when the subscription is disposed are dropped.
    Signal deliverOnMain() const {
        return create([source = *this](Subscriber<T> out) {
            return source.subscribe({
                .next = [out](const T& value) { dispatchMain([out, value] { out.sendNext(value); }); },
                .error = [out](const Error& error) { dispatchMain([out, error] { out.sendError(error); }); },
                .completed = [out] { dispatchMain([out] { out.sendCompleted(); }); },
            });
        });
    }

    // For a signal of signals: the values of every inner signal as they come. Ends with the first
    // error, or completes once the outer signal and every inner one have completed.
    T flatten() const requires detail::IsSignal<T> {
        using U = typename T::ValueType;
        return T::create([source = *this](Subscriber<U> out) {
            auto active = std::make_shared<size_t>(1);
            auto completeOne = [out, active] {
                if (--*active == 0) out.sendCompleted();
            };
            auto forwardError = [out](const Error& error) { out.sendError(error); };
            CompositeDisposable all;
            all.add(source.subscribe({
                .next =
                    [out, active, all, completeOne, forwardError](const T& inner) {
                        ++*active;
                        all.add(inner.subscribe({.next = [out](const U& value) { out.sendNext(value); },
                                                 .error = forwardError,
                                                 .completed = completeOne}));
                    },
                .error = forwardError,
                .completed = completeOne,
            }));
            return Disposable(all);
        });
    }

    // map() to signals, then flatten().
    template <class F>
    auto flattenMap(F transform) const {
        return map(std::move(transform)).flatten();
    }

private:
    std::shared_ptr<const Producer> producer_;
};
