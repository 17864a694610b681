/*
 * Checks a notification center whose blocks are registered by name and optional sender, and run on
 * a matching post for as long as the token from addObserver() lives. Each test gets its own
 * center, recorder and senders from the fixture. The tests on matching and lifetime compare
 * recorded "who:step" texts. Those with threads check where a block runs, that removal waits for a
 * block still running, and that registering and posting can overlap.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/Foundation/NotificationCenter.h"

namespace {

// Adds nothing to Object, since the tests only need senders that are distinct from one another.
class Sender : public Object {};

// Records which observers saw which posts, in order.
struct PostRecorder {
    std::vector<std::string> seen;
    // The block keeps a pointer to this recorder, which must therefore outlive every delivery. The
    // number under "step" is read as text, giving entries such as "any:1".
    NotificationCenter::Block as(std::string who) {
        return
            [this, who](const Notification& n) { seen.push_back(who + ":" + n.userInfo["step"].string()); };
    }
};

}  // namespace

class NotificationCenterTest : public ::testing::Test {
protected:
    // Tokens held as locals in a test body are destroyed before these members, so no observation
    // outlasts the center or the recorder.
    NotificationCenter center;
    PostRecorder recorder;
    std::shared_ptr<Sender> player = std::make_shared<Sender>();
    std::shared_ptr<Sender> otherPlayer = std::make_shared<Sender>();
};

TEST_F(NotificationCenterTest, DeliversByNameAndSender) {
    // A null sender here means posts from anyone, including posts without a sender. The tokens
    // must be held in variables even though nothing reads them, because an observation ends with
    // its token.
    auto any = center.addObserver("Finished", nullptr, recorder.as("any"));
    auto fromPlayer = center.addObserver("Finished", player, recorder.as("player"));
    auto otherName = center.addObserver("Loaded", nullptr, recorder.as("loaded"));

    struct Post {
        const char* name;
        ObjectPtr sender;
        std::vector<std::string> expected;
    } posts[] = {
        {"Finished", player, {"any:1", "player:1"}},
        {"Finished", otherPlayer, {"any:2"}},
        {"Finished", nullptr, {"any:3"}},
        {"Loaded", player, {"loaded:4"}},
        {"Unobserved", player, {}},
    };
    int step = 0;
    for (const auto& post : posts) {
        recorder.seen.clear();
        // The step rises with every post, so a delivery left over from an earlier one would show
        // the wrong number.
        center.postNotificationName(post.name, post.sender, Value::Dictionary{{"step", ++step}});
        EXPECT_EQ(recorder.seen, post.expected) << post.name << " #" << step;
    }
}

TEST_F(NotificationCenterTest, ObservationEndsWithItsToken) {
    {
        auto scoped = center.addObserver("Changed", nullptr, recorder.as("scoped"));
        EXPECT_EQ(center.observerCount("Changed"), 1u);
    }
    EXPECT_EQ(center.observerCount("Changed"), 0u);

    NotificationObserver held = center.addObserver("Changed", nullptr, recorder.as("first"));
    // Assigning over a live token ends its observation, which is why "first" never shows up in the
    // recording.
    held = center.addObserver("Changed", nullptr, recorder.as("second"));
    // The observation moves along with the token: the source stops observing, and only the new
    // holder can end it.
    NotificationObserver moved = std::move(held);
    EXPECT_FALSE(held.isObserving());
    center.postNotificationName("Changed", nullptr, Value::Dictionary{{"step", 1}});
    moved.remove();
    center.postNotificationName("Changed", nullptr, Value::Dictionary{{"step", 2}});
    // Step 1 reaches "second" once; step 2 comes after the removal and reaches nobody.
    EXPECT_EQ(recorder.seen, std::vector<std::string>{"second:1"});
}

TEST_F(NotificationCenterTest, SenderThatHasGoneMatchesNothing) {
    auto observer = center.addObserver("Finished", player, recorder.as("player"));
    player.reset();
    // A center comparing bare addresses could mistake a new object for the one that has gone, and
    // one treating a gone sender as null would start to accept every post. The two posts below
    // rule out both.
    auto replacement = std::make_shared<Sender>();
    center.postNotificationName("Finished", replacement, Value::Dictionary{{"step", 1}});
    center.postNotificationName("Finished", nullptr, Value::Dictionary{{"step", 2}});
    EXPECT_TRUE(recorder.seen.empty());
}

TEST_F(NotificationCenterTest, ObserversMayChangeDuringDelivery) {
    // Declared ahead of the blocks that capture them by reference; each gets its token later.
    NotificationObserver self, later, added;
    auto first = center.addObserver("Tick", nullptr, [&](const Notification& n) {
        recorder.seen.push_back("first:" + n.userInfo["step"].string());
        // `later` is still waiting for its turn in this very post, and must not run any more. The
        // observer added on the next line hears nothing until the next post.
        later.remove();
        if (!added.isObserving()) added = center.addObserver("Tick", nullptr, recorder.as("added"));
    });
    self = center.addObserver("Tick", nullptr, [&](const Notification& n) {
        recorder.seen.push_back("self:" + n.userInfo["step"].string());
        // Removal from inside the block itself has to return while that block is still running;
        // waiting for its end here would never finish.
        self.remove();
    });
    later = center.addObserver("Tick", nullptr, recorder.as("later"));

    center.postNotificationName("Tick", nullptr, Value::Dictionary{{"step", 1}});
    center.postNotificationName("Tick", nullptr, Value::Dictionary{{"step", 2}});
    // Post 1 runs first and self, and post 2 runs first and added; later never runs.
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"first:1", "self:1", "first:2", "added:2"}));
}

TEST_F(NotificationCenterTest, PostRunsOnThePostingThread) {
    std::thread::id deliveredOn;
    auto observer = center.addObserver(
        "Received", nullptr, [&](const Notification&) { deliveredOn = std::this_thread::get_id(); });
    std::thread::id posterId;
    std::thread poster([&] {
        posterId = std::this_thread::get_id();
        center.postNotificationName("Received");
    });
    poster.join();
    // Both ids are read after the join, so they need no lock. Had the block not run, `deliveredOn`
    // would be the id that stands for no thread.
    EXPECT_EQ(deliveredOn, posterId);
}

TEST_F(NotificationCenterTest, RemovalWaitsForABlockRunningOnAnotherThread) {
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool removing = false;
    std::atomic<bool> finished{false};
    auto observer = center.addObserver("Received", nullptr, [&](const Notification&) {
        std::unique_lock lock(mutex);
        entered = true;
        changed.notify_all();
        // Holds the block half-way until the test is about to remove its observer. The wait gives
        // up the mutex, so the test thread can take it to set `removing`.
        changed.wait(lock, [&] { return removing; });
        // The mutex is released before `finished` is set, leaving a gap in which remove() can be
        // called while the block has not yet ended.
        lock.unlock();
        finished = true;
    });
    std::thread poster([&] { center.postNotificationName("Received"); });
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(30), [&] { return entered; }));
        removing = true;
        changed.notify_all();
    }
    // Must not return before the block has ended, so `finished` is already true on the next line
    // without joining the poster.
    observer.remove();
    EXPECT_TRUE(finished);
    poster.join();
}

TEST_F(NotificationCenterTest, RegistrationFromManyThreads) {
    std::atomic<int> delivered{0};
    std::atomic<bool> stop{false};
    std::thread poster([&] {
        while (!stop) center.postNotificationName("Busy");
    });
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                // The token dies at the end of each round, so four threads make 800 registrations
                // and removals while posts keep coming. How many are delivered depends on timing
                // and is not checked.
                auto observer =
                    center.addObserver("Busy", nullptr, [&](const Notification&) { ++delivered; });
            }
        });
    }
    for (auto& worker : workers) worker.join();
    // Set only after the workers are done, so that posting goes on through all their
    // registrations.
    stop = true;
    poster.join();
    EXPECT_EQ(center.observerCount("Busy"), 0u);
}
