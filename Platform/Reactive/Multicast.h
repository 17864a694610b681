#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "Platform/Reactive/Signal.h"

namespace detail {

// The shared core of subjects, properties and command state: a list of subscriptions that each
// event goes to, the end kept for late subscribers, and optionally every value, replayed to each
// late subscriber before it joins (one command execution seen by several subscribers).
// An event sent while another is going round waits for that round to finish, so every
// subscriber sees the events in the order they were sent. Main thread only.
template <class T>
class Multicast : public std::enable_shared_from_this<Multicast<T>> {
public:
    explicit Multicast(bool replaysValues = false) : replaysValues_(replaysValues) {}
    Multicast(const Multicast&) = delete;
    Multicast& operator=(const Multicast&) = delete;

    // Joins `subscriber`; the returned Disposable takes it out again.
    Disposable add(const Subscriber<T>& subscriber) {
        for (size_t i = 0; i < history_.size() && !subscriber.isDisposed(); ++i) {
            T value = history_[i];
            subscriber.sendNext(value);
        }
        if (ended_) {
            deliverEnd(subscriber);
            return Disposable();
        }
        uint64_t id = nextId_++;
        subscribers_.emplace_back(id, subscriber);
        return Disposable([weak = this->weak_from_this(), id] {
            if (auto self = weak.lock()) self->remove(id);
        });
    }

    void sendNext(const T& value) {
        if (closed_) return;
        pendingValues_.push_back(value);
        deliverPending();
    }
    void sendError(const Error& error) { close(End::Failed, error); }
    void sendCompleted() { close(End::Completed, Error()); }

    // A signal whose subscribers join this multicast. Once the multicast is gone, they complete at once.
    static Signal<T> signal(std::weak_ptr<Multicast> weak) {
        return Signal<T>::create([weak](Subscriber<T> subscriber) {
            auto self = weak.lock();
            if (!self) {
                subscriber.sendCompleted();
                return Disposable();
            }
            return self->add(subscriber);
        });
    }

private:
    enum class End { None, Failed, Completed };

    void close(End end, const Error& error) {
        if (closed_) return;
        closed_ = true;
        end_ = end;
        endError_ = error;
        deliverPending();
    }

    // Values queue behind the one going round; the end, when sent, follows the last of them (no
    // value is taken after it).
    void deliverPending() {
        if (delivering_) return;
        // Kept alive to the end of the round, should a subscriber let go of the owner.
        auto self = this->shared_from_this();
        delivering_ = true;
        while (!pendingValues_.empty()) {
            T value = std::move(pendingValues_.front());
            pendingValues_.pop_front();
            if (replaysValues_) history_.push_back(value);
            // A copy, since subscribers may join or leave while the value goes round.
            auto subscribers = subscribers_;
            for (const auto& [id, subscriber] : subscribers) subscriber.sendNext(value);
        }
        if (closed_ && !ended_) {
            ended_ = true;
            for (const auto& [id, subscriber] : std::exchange(subscribers_, {})) deliverEnd(subscriber);
        }
        delivering_ = false;
    }

    void deliverEnd(const Subscriber<T>& subscriber) const {
        if (end_ == End::Failed) {
            subscriber.sendError(endError_);
        } else {
            subscriber.sendCompleted();
        }
    }

    void remove(uint64_t id) {
        std::erase_if(subscribers_, [id](const auto& entry) { return entry.first == id; });
    }

    bool replaysValues_;
    std::vector<T> history_;
    std::vector<std::pair<uint64_t, Subscriber<T>>> subscribers_;
    uint64_t nextId_ = 1;
    std::deque<T> pendingValues_;
    bool delivering_ = false;
    // Closed once the end is sent; ended once it has gone round.
    bool closed_ = false;
    bool ended_ = false;
    End end_ = End::None;
    Error endError_;
};

}  // namespace detail
