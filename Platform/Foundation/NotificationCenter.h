#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Foundation/Object.h"
#include "Platform/Foundation/Value.h"

// What a post carries: its name, the object that sent it (may be null) and a dictionary of details.
struct Notification {
    std::string name;
    ObjectPtr object;
    Value userInfo;
};

class NotificationCenter;

// Keeps one observation alive; destroying it (or calling remove) ends the observation, so an
// observer held as a member ends with its owner. Once remove() returns, the block is not running
// on another thread and will not be called again; a block may remove its own observation.
class NotificationObserver {
public:
    NotificationObserver() = default;
    ~NotificationObserver() { remove(); }
    NotificationObserver(NotificationObserver&& other) noexcept = default;
    NotificationObserver& operator=(NotificationObserver&& other) noexcept;
    NotificationObserver(const NotificationObserver&) = delete;
    NotificationObserver& operator=(const NotificationObserver&) = delete;

    void remove();
    bool isObserving() const { return entry_ != nullptr; }

private:
    friend class NotificationCenter;
    struct Entry;
    struct Registry;

    NotificationObserver(std::weak_ptr<Registry> registry, std::shared_ptr<Entry> entry)
        : registry_(std::move(registry)), entry_(std::move(entry)) {}

    std::weak_ptr<Registry> registry_;
    std::shared_ptr<Entry> entry_;
};

// Delivers named notifications to the blocks observing them, synchronously on the posting thread,
// in the order the observations were added. Observations added during a post see the next post.
// Registration and posting are safe from any thread.
//
//   observer_ = NotificationCenter::defaultCenter().addObserver("Calendar.DateManager.DateChanged", nullptr,
//       [weak = weak_from_this()](const Notification& n) { if (auto self = weak.lock()) self->refresh(); });
//   NotificationCenter::defaultCenter().postNotificationName("Calendar.DateManager.DateChanged");
class NotificationCenter {
public:
    using Block = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();
    NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // Observes posts of `name`; with a non-null `object`, only the posts that this same object sends.
    [[nodiscard]] NotificationObserver addObserver(const std::string& name, const ObjectPtr& object,
                                                   Block block);

    void post(const Notification& notification);
    void postNotificationName(const std::string& name, ObjectPtr object = nullptr, Value userInfo = Value());

    size_t observerCount(const std::string& name) const;

private:
    std::shared_ptr<NotificationObserver::Registry> registry_;
};
