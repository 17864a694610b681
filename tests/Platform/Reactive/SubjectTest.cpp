/*
 * Checks how a Subject passes values to its current subscribers, how it ends, and what it leaves
 * behind when destroyed, and then that a Lifetime's ended() signal completes in the same way.
 * Delivery is synchronous, so each test sends and compares at once. The tests where an observer
 * sends into its own subject fix the order: what is sent during a delivery waits for that delivery
 * to finish.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "Platform/Reactive/Lifetime.h"
#include "Platform/Reactive/Subject.h"
#include "support/SignalRecorder.h"

TEST(SubjectTest, SendsEachValueToWhoeverIsSubscribedAtThatMoment) {
    Subject<int> subject;
    SignalRecorder<int> early(subject.signal());
    subject.sendNext(1);
    // Subscribes after 1 was sent, so its list starts at 2: past values are not replayed.
    SignalRecorder<int> late(subject.signal());
    subject.sendNext(2);
    early.dispose();
    subject.sendNext(3);
    subject.sendCompleted();
    subject.sendNext(4);

    EXPECT_EQ(early.events(), (Events{"1", "2"}));
    EXPECT_EQ(late.events(), (Events{"2", "3", "completed"}));
}

TEST(SubjectTest, SubscribersAfterTheEndGetTheEndAtOnce) {
    for (bool byError : {false, true}) {
        Subject<int> subject;
        subject.sendNext(1);
        if (byError) {
            subject.sendError(Error{.message = "boom"});
        } else {
            subject.sendCompleted();
        }
        // The late recorder gets the end alone, without the 1 sent earlier.
        SignalRecorder<int> late(subject.signal());
        EXPECT_EQ(late.events(), (Events{byError ? "error:boom" : "completed"}));
    }
}

TEST(SubjectTest, AValueSentFromAnObserverWaitsUntilTheCurrentOneHasReachedEveryone) {
    Subject<int> subject;
    Events seen;
    auto first = subject.signal().subscribeNext([&](int value) {
        seen.push_back("first:" + std::to_string(value));
        // Sends while 1 is still on its way to the second observer. Delivering at once would give
        // first:1, first:2, second:2, second:1.
        if (value == 1) subject.sendNext(2);
    });
    auto second =
        subject.signal().subscribeNext([&](int value) { seen.push_back("second:" + std::to_string(value)); });
    subject.sendNext(1);
    EXPECT_EQ(seen, (Events{"first:1", "second:1", "first:2", "second:2"}));
}

TEST(SubjectTest, AnEndSentFromAnObserverFollowsTheValuesSentBeforeIt) {
    Subject<int> subject;
    auto sender = subject.signal().subscribeNext([&](int value) {
        if (value != 1) return;
        subject.sendNext(2);
        subject.sendError(Error{.message = "boom"});
        // Comes after the error in the queue, so it is dropped even though nobody has received the
        // error yet.
        subject.sendNext(3);
    });
    SignalRecorder<int> recorder(subject.signal());
    subject.sendNext(1);
    EXPECT_EQ(recorder.events(), (Events{"1", "2", "error:boom"}));
    SignalRecorder<int> late(subject.signal());
    EXPECT_EQ(late.events(), (Events{"error:boom"}));
}

TEST(SubjectTest, GoingAwayCompletesSubscribersAndReleasesThem) {
    auto token = std::make_shared<int>(1);
    std::weak_ptr<int> watch = token;
    std::optional<SignalRecorder<int>> recorder;
    // Declared outside the block so that it outlives the subject and can be subscribed to
    // afterwards.
    Signal<int> signal;
    {
        Subject<int> subject;
        signal = subject.signal();
        recorder.emplace(signal);
        // The observer owns the token, so the token expires when the subject's end releases the
        // observer.
        subject.signal().subscribeNext([token = std::move(token)](int) {});
        subject.sendNext(5);
    }
    EXPECT_EQ(recorder->events(), (Events{"5", "completed"}));
    EXPECT_TRUE(watch.expired());
    SignalRecorder<int> afterwards(signal);
    EXPECT_EQ(afterwards.events(), (Events{"completed"}));
}

// An owner that observes its own subject, capturing itself weakly as owners must.
struct Owner : std::enable_shared_from_this<Owner> {
    Subject<Value> replies;
    Lifetime lifetime;
    int handled = 0;

    void observe() {
        // A strong capture would form a cycle: the owner holds the subject, the subject holds the
        // observer, and the observer holds the owner. The object must already be owned by a
        // shared_ptr here, or the weak pointer is empty and nothing is counted.
        replies.signal().subscribeNext([weak = weak_from_this()](const Value&) {
            if (auto self = weak.lock()) ++self->handled;
        });
    }
};

TEST(SubjectTest, AnOwnerObservingItsOwnSubjectWeaklyIsFreed) {
    auto owner = std::make_shared<Owner>();
    owner->observe();
    owner->replies.sendNext("success");
    EXPECT_EQ(owner->handled, 1);

    std::weak_ptr<Owner> watch = owner;
    owner.reset();
    EXPECT_TRUE(watch.expired());
}

TEST(LifetimeTest, EndedCompletesWhenTheLifetimeGoesAway) {
    // Held in an optional so that the test can destroy it at a chosen moment with reset().
    std::optional<Lifetime> lifetime(std::in_place);
    Signal<Unit> ended = lifetime->ended();
    SignalRecorder<Unit> before(ended);
    EXPECT_TRUE(before.events().empty());

    lifetime.reset();
    EXPECT_EQ(before.events(), (Events{"completed"}));
    SignalRecorder<Unit> after(ended);
    EXPECT_EQ(after.events(), (Events{"completed"}));
}
