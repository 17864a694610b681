/*
 * Blocks server threads inside a responder until the test releases them. The responder made by
 * hold() numbers the request within its key, wakes the main loop, waits on the shared condition
 * and then calls the wrapped responder. letGo() and the destructor set the flags it waits for.
 */
#include "support/HeldReplies.h"

#include "Platform/Foundation/RunLoop.h"

HeldReplies::~HeldReplies() {
    {
        std::lock_guard lock(state_->mutex);
        state_->ending = true;
    }
    state_->changed.notify_all();
}

HeldReplies::KeyOf HeldReplies::byPath() {
    return [](const RecordedRequest& request) { return request.path; };
}

HeldReplies::KeyOf HeldReplies::byQuery(const std::string& name) {
    return [name](const RecordedRequest& request) { return request.queryValue(name).value_or(""); };
}

FakeSchoolServer::Responder HeldReplies::hold(KeyOf keyOf, Responder responder) {
    // Holds the shared state, not `this`, so a reply that wakes while the object is being
    // destroyed still has a mutex to lock.
    return [state = state_, keyOf = std::move(keyOf),
            responder = std::move(responder)](const RecordedRequest& request) {
        std::string key = keyOf(request);
        size_t nth = 0;
        {
            std::lock_guard lock(state->mutex);
            nth = ++state->arrived[key];
        }
        // Wakes the test, which waits for arrivals running the main loop.
        dispatchMain([] {});
        {
            std::unique_lock lock(state->mutex);
            // A release made before the request arrived is already in the map, so the wait ends at
            // once.
            state->changed.wait(lock, [&] { return state->ending || state->letGo[{key, nth}]; });
        }
        return responder(request, nth);
    };
}

void HeldReplies::letGo(const std::string& key, size_t nth) {
    {
        std::lock_guard lock(state_->mutex);
        state_->letGo[{key, nth}] = true;
    }
    // Waiters of all keys share one condition; waking just one could pick a request that must go
    // on waiting.
    state_->changed.notify_all();
}

size_t HeldReplies::arrived(const std::string& key) const {
    std::lock_guard lock(state_->mutex);
    auto found = state_->arrived.find(key);
    return found == state_->arrived.end() ? 0 : found->second;
}
