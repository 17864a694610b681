#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

// What the run loop sleeps on: the file descriptors others asked it to watch, and a wake-up that
// any thread can send. Watches are added, changed and removed on the loop's thread only; wake()
// is safe from any thread. Internal to RunLoop.
class RunLoopPoller {
public:
    using WatchId = uint64_t;
    // A set of the flags below: what a watch waits for, or what its descriptor is ready for.
    using Events = unsigned;
    static constexpr Events readable = 1u << 0;
    static constexpr Events writable = 1u << 1;
    // Reported whatever was asked: an error or hang-up on the descriptor, or one no longer open.
    static constexpr Events failed = 1u << 2;
    using Callback = std::function<void(Events ready)>;

    RunLoopPoller();
    ~RunLoopPoller();
    RunLoopPoller(const RunLoopPoller&) = delete;
    RunLoopPoller& operator=(const RunLoopPoller&) = delete;

    WatchId watch(int fd, Events events, Callback callback);
    // Unknown ids are ignored, so a library may remove a watch twice.
    void change(WatchId id, Events events);
    void unwatch(WatchId id);
    bool watching() const { return !watches_.empty(); }
    size_t watchCount() const { return watches_.size(); }
    bool isWatching(int fd) const;

    // Makes the next wait() return at once, until drainWake().
    void wake();
    void drainWake();

    // Waits up to `timeout` (zero: only looks) for a watched descriptor to be ready or for a
    // wake-up, then runs the callbacks of the ready watches; returns whether any ran.
    bool wait(std::chrono::nanoseconds timeout);

private:
    struct Watch {
        int fd;
        Events events;
        // Shared so a callback that unwatches itself keeps running to its end.
        std::shared_ptr<Callback> callback;
    };

    int wakeFd_ = -1;
    std::map<WatchId, Watch> watches_;
    WatchId nextWatchId_ = 1;
};
