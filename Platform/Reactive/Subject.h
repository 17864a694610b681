#pragma once

#include <memory>

#include "Platform/Reactive/Multicast.h"

// A hot signal its owner sends into: every event goes to whoever is subscribed at that moment.
// Late subscribers see only later values, but do get the error or completion that already came.
// When the subject goes away its subscribers complete, so observation ends with the owner.
// Main thread only. The subject holds its subscriptions, not its owner: an observer that
// captures the owner should capture it weakly.
//
//   Subject<Value> replies;
//   ScopedDisposable s = replies.signal().subscribeNext([](const Value& reply) { ... });
//   replies.sendNext("success");
template <class T>
class Subject {
public:
    Subject() : core_(std::make_shared<detail::Multicast<T>>()) {}
    ~Subject() { core_->sendCompleted(); }
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void sendNext(const T& value) { core_->sendNext(value); }
    void sendError(const Error& error) { core_->sendError(error); }
    void sendCompleted() { core_->sendCompleted(); }

    Signal<T> signal() const { return detail::Multicast<T>::signal(core_); }

private:
    std::shared_ptr<detail::Multicast<T>> core_;
};
