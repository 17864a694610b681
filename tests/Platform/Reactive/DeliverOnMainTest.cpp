/*
 * Checks that deliverOnMain() queues events for the main run loop rather than passing them on at
 * once, keeps their order, and drops those still queued when the subscriber leaves. The main loop
 * is shared by the whole process, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Reactive/Subject.h"
#include "support/SignalRecorder.h"

using namespace std::chrono_literals;

class DeliverOnMainTest : public ::testing::Test {
protected:
    void SetUp() override { RunLoop::main().reset(); }
    void TearDown() override { RunLoop::main().reset(); }
};

TEST_F(DeliverOnMainTest, EventsArriveOnALaterTurnInOrder) {
    Subject<Value> source;
    SignalRecorder<Value> recorder(source.signal().deliverOnMain());
    source.sendNext("1");
    source.sendNext("2");
    source.sendCompleted();
    EXPECT_TRUE(recorder.events().empty());

    EXPECT_TRUE(RunLoop::main().runUntil([&] { return recorder.events().size() == 3; }, 30s));
    EXPECT_EQ(recorder.events(), (Events{"1", "2", "completed"}));
}

TEST_F(DeliverOnMainTest, EventsOnTheirWayWhenDisposedAreDropped) {
    Subject<Value> source;
    SignalRecorder<Value> recorder(source.signal().deliverOnMain());
    source.sendNext("late");
    recorder.dispose();
    bool turned = false;
    // Queued behind the dropped event, so once this block has run, the event's turn has passed as
    // well and the empty record means something.
    dispatchMain([&] { turned = true; });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return turned; }, 30s));
    EXPECT_TRUE(recorder.events().empty());
}

TEST_F(DeliverOnMainTest, HopsFromAWorkerThreadToTheThreadRunningTheLoop) {
    auto producer = Signal<Value>::create([](Subscriber<Value> subscriber) {
        std::thread([subscriber] {
            subscriber.sendNext("from worker");
            // The thread is joined within the subscription, so both events have been sent by the
            // time subscribe() returns. That completed is still false then shows they are waiting
            // for the loop.
            subscriber.sendCompleted();
        }).join();
        return Disposable();
    });
    std::thread::id deliveredOn;
    bool completed = false;
    producer.deliverOnMain().subscribe(
        {.next = [&](const Value&) { deliveredOn = std::this_thread::get_id(); },
         .completed = [&] { completed = true; }});
    EXPECT_FALSE(completed);
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return completed; }, 30s));
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
}
