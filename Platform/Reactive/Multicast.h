#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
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
            deliver(*ended_, subscriber);
            return Disposable();
        }
        uint64_t id = nextId_++;
        subscribers_.emplace_back(id, subscriber);
        return Disposable([weak = this->weak_from_this(), id] {
            if (auto self = weak.lock()) self->remove(id);
        });
    }

    void sendNext(const T& value) { send(Next{value}); }
    void sendError(const Error& error) { send(Failed{error}); }
    void sendCompleted() { send(Completed{}); }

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
    struct Next {
        T value;
    };
    struct Failed {
        Error error;
    };
    struct Completed {};
    using Event = std::variant<Next, Failed, Completed>;

    void send(Event event) {
        if (closed_) return;
        closed_ = !std::holds_alternative<Next>(event);
        pending_.push_back(std::move(event));
        if (delivering_) return;
        // Kept alive to the end of the round, should a subscriber let go of the owner.
        auto self = this->shared_from_this();
        delivering_ = true;
        while (!pending_.empty()) {
            Event next = std::move(pending_.front());
            pending_.pop_front();
            round(next);
        }
        delivering_ = false;
    }

    void round(const Event& event) {
        if (const Next* next = std::get_if<Next>(&event)) {
            if (replaysValues_) history_.push_back(next->value);
            // A copy, since subscribers may join or leave while the value goes round.
            auto subscribers = subscribers_;
            for (const auto& [id, subscriber] : subscribers) subscriber.sendNext(next->value);
            return;
        }
        ended_ = event;
        for (const auto& [id, subscriber] : std::exchange(subscribers_, {})) deliver(event, subscriber);
    }

    static void deliver(const Event& end, const Subscriber<T>& subscriber) {
        if (const Failed* failed = std::get_if<Failed>(&end)) {
            subscriber.sendError(failed->error);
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
    std::deque<Event> pending_;
    bool delivering_ = false;
    bool closed_ = false;
    std::optional<Event> ended_;
};

}  // namespace detail
