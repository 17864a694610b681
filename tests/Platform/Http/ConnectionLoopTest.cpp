#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "demo-school/BackgroundListening.h"
#include "demo-school/ConnectionLoop.h"
#include "support/RawClient.h"

using namespace std::chrono_literals;

namespace {

constexpr size_t kBody = 6000;

std::string upload(const std::string& path) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(kBody) +
           "\r\n\r\n" + std::string(kBody, 'x');
}

// Keeps a worker's answer back until the test opens it.
class Gate {
public:
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void enter() {
        std::unique_lock lock(mutex_);
        entered_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_; });
    }
    bool waitEntered() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 30s, [&] { return entered_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false;
    bool open_ = false;
};

// Waits on the test's thread, which runs no loop, for what the server's threads do.
bool eventually(const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

}  // namespace

TEST(ConnectionLoopTest, AnUploadWaitingForTheServersRoomIsNotTimedOutForTheWait) {
    // The shared bytes hold one upload's share at a time; a head needs none.
    const ConnectionLoop::Limits limits{.largestHead = 512,
                                        .largestBody = 2 * kBody,
                                        .timeLimit = 3s,
                                        .mostConnections = 8,
                                        .mostWorkers = 2,
                                        .ownBytes = 1024,
                                        .sharedBytes = kBody + 2048};
    int listening = listenOnLoopback();
    ASSERT_GE(listening, 0);
    int port = portOf(listening);
    Gate gate;
    ConnectionLoop loop(
        listening, limits,
        [&gate](std::string request, int) {
            if (request.starts_with("POST /held ")) gate.enter();
            return std::string("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        },
        "connection-test");
    // Opened before the loop goes, which waits for the answers under way.
    struct Opening {
        Gate& gate;
        ~Opening() { gate.open(); }
    } opening{gate};

    // The first upload holds the share for as long as it is being answered.
    RawClient holder(port);
    ASSERT_TRUE(holder.send(upload("/held")));
    ASSERT_TRUE(gate.waitEntered());
    RawClient waiting(port);
    ASSERT_TRUE(waiting.send(upload("/waiting")));
    // Read as far as its own bytes go, before the next client comes.
    ASSERT_TRUE(eventually([&] { return loop.heldBytes() == upload("/held").size() + limits.ownBytes; }));
    // A head never ended, from a client that came after: once its time is up, so is the time of
    // the upload's connection.
    RawClient dripping(port);
    ASSERT_TRUE(dripping.send("POST /dripping HTTP/1.1\r\n"));
    EXPECT_EQ(dripping.statusLine(30s), "HTTP/1.1 408 Request Timeout");

    gate.open();
    EXPECT_EQ(holder.statusLine(30s), "HTTP/1.1 200 OK");
    EXPECT_EQ(waiting.statusLine(30s), "HTTP/1.1 200 OK") << "it came whole as soon as it was read";
}
