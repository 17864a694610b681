#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Reactive/Signal.h"
#include "support/SignalRecorder.h"

namespace {

Error failure(std::string message) {
    return Error{.domain = "Test", .code = 1, .message = std::move(message)};
}

// Sends a scripted list of events: "n:<value>", "e:<message>" or "c".
Signal<Value> scripted(std::vector<std::string> script) {
    // The script is copied into the producer, and the loop does not stop at an end, so a step such
    // as "n:3" after "c" really is sent and has to be dropped by the subscriber.
    return Signal<Value>::create([script](Subscriber<Value> subscriber) {
        for (const auto& step : script) {
            if (step.starts_with("n:")) subscriber.sendNext(Value(step.substr(2)));
            if (step.starts_with("e:")) subscriber.sendError(failure(step.substr(2)));
            if (step == "c") subscriber.sendCompleted();
        }
        return Disposable();
    });
}

// A producer that keeps its subscriber, as a pending request would, so a test sends when it likes.
struct Pending {
    // The slot is shared because signal() is const and its producer fills the slot later, when
    // somebody subscribes.
    std::shared_ptr<std::optional<Subscriber<Value>>> subscriber =
        std::make_shared<std::optional<Subscriber<Value>>>();
    std::shared_ptr<int> cleanUps = std::make_shared<int>(0);

    Signal<Value> signal() const {
        // Captures the shared pointers and not this. A second subscription would overwrite the
        // first one's subscriber.
        return Signal<Value>::create([held = subscriber, cleanUps = cleanUps](Subscriber<Value> s) {
            *held = s;
            return Disposable([cleanUps] { ++*cleanUps; });
        });
    }
    // Needs a subscription first, since the optional is dereferenced unchecked.
    const Subscriber<Value>& send() const { return **subscriber; }
};

}  // namespace

TEST(SignalTest, DeliversEventsInOrderUntilTheFirstErrorOrCompletion) {
    struct Case {
        const char* name;
        std::vector<std::string> script;
        Events expected;
    };
    const std::vector<Case> cases = {
        {"values then completion", {"n:1", "n:2", "c", "n:3"}, {"1", "2", "completed"}},
        {"error ends it", {"n:1", "e:boom", "n:2", "c"}, {"1", "error:boom"}},
        {"completion then error", {"c", "e:late"}, {"completed"}},
        {"nothing", {}, {}},
    };
    for (const auto& c : cases) {
        SignalRecorder<Value> recorder(scripted(c.script));
        EXPECT_EQ(recorder.events(), c.expected) << c.name;
    }
}

TEST(SignalTest, FactoriesSendWhatTheirNamesSay) {
    struct Case {
        const char* name;
        Signal<Value> signal;
        Events expected;
    };
    const std::vector<Case> cases = {
        {"just", Signal<Value>::just("success"), {"success", "completed"}},
        {"empty", Signal<Value>::empty(), {"completed"}},
        {"error", Signal<Value>::error(failure("网络请求失败")), {"error:网络请求失败"}},
        {"default", Signal<Value>(), {}},
    };
    for (const auto& c : cases) {
        SignalRecorder<Value> recorder(c.signal);
        EXPECT_EQ(recorder.events(), c.expected) << c.name;
    }
    // A default signal tests false, while empty() tests true although it sends no value either.
    EXPECT_FALSE(Signal<Value>());
    EXPECT_TRUE(Signal<Value>::empty());
}

TEST(SignalTest, EachSubscriptionRunsTheProducerAgain) {
    int runs = 0;
    auto counted = Signal<int>::create([&runs](Subscriber<int> subscriber) {
        // The counter is captured by reference, so the second subscription's run sends 2; a shared
        // or cached run would give 1 twice.
        subscriber.sendNext(++runs);
        subscriber.sendCompleted();
        return Disposable();
    });
    SignalRecorder<int> first(counted);
    SignalRecorder<int> second(counted);
    EXPECT_EQ(first.events(), (Events{"1", "completed"}));
    EXPECT_EQ(second.events(), (Events{"2", "completed"}));
}

TEST(SignalTest, DisposalStopsDeliveryAndEndsTheProducersWork) {
    Pending pending;
    SignalRecorder<Value> recorder(pending.signal());
    pending.send().sendNext("before");
    EXPECT_FALSE(pending.send().isDisposed());

    recorder.dispose();
    EXPECT_TRUE(pending.send().isDisposed());
    EXPECT_EQ(*pending.cleanUps, 1);
    // Sending after disposal must neither reach the recorder nor run the clean-up a second time.
    pending.send().sendNext("after");
    pending.send().sendCompleted();

    EXPECT_EQ(recorder.events(), (Events{"before"}));
    EXPECT_EQ(*pending.cleanUps, 1);
}

TEST(SignalTest, TheEndReleasesTheObserverAndEndsTheProducersWork) {
    for (bool byError : {false, true}) {
        Pending pending;
        auto token = std::make_shared<int>(1);
        std::weak_ptr<int> watch = token;
        // The returned Disposable is dropped here, and the next check shows that this does not end
        // the subscription.
        pending.signal().subscribeNext([token = std::move(token)](const Value&) {});
        EXPECT_FALSE(watch.expired());

        if (byError) {
            pending.send().sendError(failure("x"));
        } else {
            pending.send().sendCompleted();
        }
        EXPECT_TRUE(watch.expired()) << byError;
        EXPECT_EQ(*pending.cleanUps, 1) << byError;
    }
}

TEST(SignalTest, ASubscriptionNobodySendsToIsReleased) {
    auto token = std::make_shared<int>(1);
    std::weak_ptr<int> watch = token;
    // No producer exists to keep the observer, so the token is gone while the Disposable is still
    // held; disposing afterwards must still work.
    Disposable subscription = Signal<Value>().subscribeNext([token = std::move(token)](const Value&) {});
    EXPECT_TRUE(watch.expired());
    subscription.dispose();
}
