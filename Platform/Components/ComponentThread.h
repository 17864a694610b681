#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// The thread of a component that delivers on a thread of its own, as the chat client does.
// Tasks run one at a time in the order posted. The thread starts with the first task; stop()
// drops the tasks that have not started, waits for the running one and joins, after which the
// next post starts a fresh thread. stop() and the destructor must not run on the thread itself.
class ComponentThread {
public:
    using Task = std::function<void()>;

    ComponentThread() = default;
    ~ComponentThread();
    ComponentThread(const ComponentThread&) = delete;
    ComponentThread& operator=(const ComponentThread&) = delete;

    void post(Task task);
    void stop();

    bool isCurrent() const;
    // The running thread's id; a default id while none runs.
    std::thread::id id() const;
    // Returns once no task is running; at once on the thread itself. A caller that has taken
    // something out of what tasks read (an observer, a delegate) knows afterwards that no task
    // still uses it.
    void awaitRunningTask();

private:
    void loop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    bool stopping_ = false;
    std::thread thread_;
    std::thread::id id_;
    std::mutex running_;
};
