/*
 * Keeps a list of entries under each notification name and runs their blocks on the thread that
 * posts. An entry is shared by the registry, the observer's handle and the posts delivering to it.
 * A post copies the matching entries under the registry's mutex and delivers after letting it go,
 * so a block may post, add or remove observations itself. Each entry has its own mutex and list of
 * running threads, through which removal waits for deliveries elsewhere; the two mutexes are never
 * held together.
 */
#include "Platform/Foundation/NotificationCenter.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

struct NotificationObserver::Entry {
    std::string name;
    bool filtered = false;
    // Held weakly so that observing an object does not keep it alive; compared by owner, so an
    // object that has gone never matches a new one at the same address.
    std::weak_ptr<Object> sender;
    NotificationCenter::Block block;

    std::mutex mutex;
    std::condition_variable finished;
    bool active = true;
    // Threads running the block now; removal waits for all but its own.
    std::vector<std::thread::id> running;

    bool matches(const ObjectPtr& object) const {
        // When neither owner orders before the other, both pointers share one control block. A
        // post without a sender reaches only unfiltered entries.
        return !filtered || (object && !sender.owner_before(object) && !object.owner_before(sender));
    }

    void deliver(const Notification& notification) {
        {
            std::lock_guard lock(mutex);
            // A post may have copied this entry before it was removed. Checking and joining
            // `running` under one lock means remove() either sees this thread and waits, or the
            // block is skipped.
            if (!active) return;
            running.push_back(std::this_thread::get_id());
        }
        // A destructor does this so that a block that throws still leaves `running`; otherwise
        // remove() on another thread would wait forever. It erases one id only, since a block that
        // posts its own name again has its thread listed twice.
        struct Finish {
            Entry& entry;
            ~Finish() {
                std::lock_guard lock(entry.mutex);
                entry.running.erase(
                    std::find(entry.running.begin(), entry.running.end(), std::this_thread::get_id()));
                entry.finished.notify_all();
            }
        } finish{*this};
        if (block) block(notification);
    }
};

struct NotificationObserver::Registry {
    mutable std::mutex mutex;
    std::map<std::string, std::vector<std::shared_ptr<Entry>>> entriesByName;
};

NotificationObserver& NotificationObserver::operator=(NotificationObserver&& other) noexcept {
    if (this != &other) {
        remove();
        registry_ = std::move(other.registry_);
        entry_ = std::move(other.entry_);
    }
    return *this;
}

void NotificationObserver::remove() {
    if (!entry_) return;
    // Emptying entry_ first makes a second remove(), such as the destructor's, return at once.
    std::shared_ptr<Entry> entry = std::move(entry_);
    if (auto registry = registry_.lock()) {
        std::lock_guard lock(registry->mutex);
        auto found = registry->entriesByName.find(entry->name);
        if (found != registry->entriesByName.end()) {
            std::erase(found->second, entry);
            if (found->second.empty()) registry->entriesByName.erase(found);
        }
    }
    // Declared outside the lock's scope, so the captures are destroyed after the entry's mutex is
    // let go and their destructors may run other code.
    NotificationCenter::Block released;
    {
        std::unique_lock lock(entry->mutex);
        entry->active = false;
        auto self = std::this_thread::get_id();
        // With threads A, A and B running, a removal from A waits for B alone; waiting for its own
        // id would never end.
        entry->finished.wait(lock, [&] {
            return std::all_of(entry->running.begin(), entry->running.end(),
                               [&](auto id) { return id == self; });
        });
        // Drop what the block captured now, unless the block is removing itself while it runs.
        if (entry->running.empty()) released = std::move(entry->block);
    }
}

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

NotificationCenter::NotificationCenter() : registry_(std::make_shared<NotificationObserver::Registry>()) {}

NotificationObserver NotificationCenter::addObserver(const std::string& name, const ObjectPtr& object,
                                                     Block block) {
    auto entry = std::make_shared<NotificationObserver::Entry>();
    entry->name = name;
    // Kept apart from `sender`, because an expired weak pointer looks like an empty one: once its
    // sender has gone, a filtered entry must match nothing, not everything.
    entry->filtered = object != nullptr;
    entry->sender = object;
    entry->block = std::move(block);
    {
        std::lock_guard lock(registry_->mutex);
        registry_->entriesByName[name].push_back(entry);
    }
    return NotificationObserver(registry_, std::move(entry));
}

void NotificationCenter::post(const Notification& notification) {
    std::vector<std::shared_ptr<NotificationObserver::Entry>> targets;
    {
        std::lock_guard lock(registry_->mutex);
        auto found = registry_->entriesByName.find(notification.name);
        if (found == registry_->entriesByName.end()) return;
        for (const auto& entry : found->second) {
            if (entry->matches(notification.object)) targets.push_back(entry);
        }
    }
    for (const auto& entry : targets) entry->deliver(notification);
}

void NotificationCenter::postNotificationName(const std::string& name, ObjectPtr object, Value userInfo) {
    post(Notification{name, std::move(object), std::move(userInfo)});
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    std::lock_guard lock(registry_->mutex);
    auto found = registry_->entriesByName.find(name);
    return found == registry_->entriesByName.end() ? 0 : found->second.size();
}
