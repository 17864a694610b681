/*
 * Feeds scripted events through operators and compares the complete record of what comes out. Most
 * single-source operators share one table, in which play() turns short strings into events of a
 * subject. Tests about ending early use CountedSource, whose counter shows when an operator lets
 * go of its source, something the events alone do not reveal. The rest covers signals merged with
 * flatten() and the latest values joined by combineLatest(). Recorders are attached before the
 * subjects send.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Reactive/CombineLatest.h"
#include "Platform/Reactive/Subject.h"
#include "support/SignalRecorder.h"

namespace {

// Sends a script into a subject: "n:<text>", "e:<message>" or "c".
void play(Subject<Value>& subject, const std::vector<std::string>& script) {
    // Steps after an end are sent as well, so a script such as "n:1", "e:boom", "n:2" also checks
    // that nothing follows the error.
    for (const auto& step : script) {
        if (step.starts_with("n:")) subject.sendNext(Value(step.substr(2)));
        if (step.starts_with("e:")) subject.sendError(Error{.message = step.substr(2)});
        if (step == "c") subject.sendCompleted();
    }
}

// A source that counts how often the work behind its subscriptions was disposed.
struct CountedSource {
    std::shared_ptr<int> cleanUps = std::make_shared<int>(0);
    Subject<Value> subject;

    Signal<Value> signal() {
        // Copies the inner signal and the counter, so the returned signal does not depend on this
        // struct staying alive.
        return Signal<Value>::create([inner = subject.signal(), cleanUps = cleanUps](Subscriber<Value> out) {
            // Joins the forwarding subscription and the counter in one disposable, so that ending
            // the subscription both detaches from the subject and adds one to cleanUps.
            CompositeDisposable both;
            both.add(inner.subscribe({.next = [out](const Value& v) { out.sendNext(v); },
                                      .error = [out](const Error& e) { out.sendError(e); },
                                      .completed = [out] { out.sendCompleted(); }}));
            both.add(Disposable([cleanUps] { ++*cleanUps; }));
            return Disposable(both);
        });
    }
};

}  // namespace

TEST(OperatorsTest, EachOperatorTransformsTheEventsOfItsSource) {
    using Transform = std::function<Signal<Value>(const Signal<Value>&)>;
    struct Case {
        const char* name;
        Transform transform;
        std::vector<std::string> script;
        Events expected;
    };
    // An expected list without an end means that the result must still be open: "map to text"
    // sends no "c" and expects none. The other way round, "take" completes on its second value, so
    // "n:3" and "c" leave no trace.
    const std::vector<Case> cases = {
        {"map",
         [](const Signal<Value>& s) { return s.map<Value>([](const Value& v) { return v.integer() * 10; }); },
         {"n:1", "n:2", "c"},
         {"10", "20", "completed"}},
        {"map passes errors on",
         [](const Signal<Value>& s) { return s.map<Value>([](const Value& v) { return v; }); },
         {"n:1", "e:boom", "n:2"},
         {"1", "error:boom"}},
        {"map to text",
         [](const Signal<Value>& s) { return s.map<Value>([](const Value&) { return "success"; }); },
         {"n:1"},
         {"success"}},
        {"filter",
         [](const Signal<Value>& s) { return s.filter([](const Value& v) { return v.integer() % 2 == 0; }); },
         {"n:1", "n:2", "n:3", "n:4", "c"},
         {"2", "4", "completed"}},
        {"distinctUntilChanged",
         [](const Signal<Value>& s) { return s.distinctUntilChanged(); },
         {"n:1", "n:1", "n:2", "n:2", "n:1", "c"},
         {"1", "2", "1", "completed"}},
        {"startWith",
         [](const Signal<Value>& s) { return s.startWith("0"); },
         {"n:1", "c"},
         {"0", "1", "completed"}},
        {"take",
         [](const Signal<Value>& s) { return s.take(2); },
         {"n:1", "n:2", "n:3", "c"},
         {"1", "2", "completed"}},
        {"take none", [](const Signal<Value>& s) { return s.take(0); }, {"n:1"}, {"completed"}},
        {"take, source ends first",
         [](const Signal<Value>& s) { return s.take(3); },
         {"n:1", "c"},
         {"1", "completed"}},
        {"flattenMap",
         [](const Signal<Value>& s) {
             // Each value becomes two, so "1" gives "1" and "1!". The inner signals end at once,
             // hence their values do not interleave.
             return s.flattenMap([](const Value& v) {
                 return Signal<Value>::create([v](Subscriber<Value> out) {
                     out.sendNext(v);
                     out.sendNext(v.string() + "!");
                     out.sendCompleted();
                     return Disposable();
                 });
             });
         },
         {"n:1", "n:2", "c"},
         {"1", "1!", "2", "2!", "completed"}},
        {"flattenMap, inner error",
         [](const Signal<Value>& s) {
             // The first inner error ends the whole result, so "n:1" does not produce a second
             // one.
             return s.flattenMap(
                 [](const Value& v) { return Signal<Value>::error(Error{.message = v.string()}); });
         },
         {"n:bad", "n:1"},
         {"error:bad"}},
    };
    for (const auto& c : cases) {
        Subject<Value> source;
        SignalRecorder<Value> recorder(c.transform(source.signal()));
        play(source, c.script);
        EXPECT_EQ(recorder.events(), c.expected) << c.name;
    }
}

TEST(OperatorsTest, AnOperatorThatEndsEarlyDisposesItsSource) {
    CountedSource source;
    SignalRecorder<Value> recorder(source.signal().take(1));
    EXPECT_EQ(*source.cleanUps, 0);
    source.subject.sendNext("1");
    // The subject has not ended, so this clean-up comes from take(1) reaching its count.
    EXPECT_EQ(*source.cleanUps, 1);
    EXPECT_EQ(recorder.events(), (Events{"1", "completed"}));
}

TEST(OperatorsTest, TakeUntilCompletesOnATriggerValueOrCompletionButNotOnItsError) {
    struct Case {
        const char* name;
        std::vector<std::string> trigger;
        Events expected;
    };
    const std::vector<Case> cases = {
        {"trigger value", {"n:x"}, {"1", "completed"}},
        {"trigger completion", {"c"}, {"1", "completed"}},
        {"trigger error", {"e:ignored"}, {"1", "2"}},
    };
    for (const auto& c : cases) {
        CountedSource source;
        Subject<Value> trigger;
        SignalRecorder<Value> recorder(source.signal().takeUntil(trigger.signal()));
        source.subject.sendNext("1");
        // The trigger falls between "1" and "2", so whether "2" is recorded tells whether the
        // trigger ended the result.
        play(trigger, c.trigger);
        source.subject.sendNext("2");
        EXPECT_EQ(recorder.events(), c.expected) << c.name;
        // A completed result must have released its source once. After a trigger error the
        // recorder is still subscribed, so the count stays at 0.
        EXPECT_EQ(*source.cleanUps, c.expected.back() == "completed" ? 1 : 0) << c.name;
    }
}

TEST(OperatorsTest, TakeUntilAnEndedTriggerNeverSubscribesToItsSource) {
    bool subscribed = false;
    auto watched = Signal<Value>::create([&subscribed](Subscriber<Value>) {
        subscribed = true;
        return Disposable();
    });
    // The trigger completes as soon as it is subscribed to, so takeUntil() has to subscribe to it
    // before the source and skip the source if that has already ended the result.
    SignalRecorder<Value> recorder(watched.takeUntil(Signal<Unit>::empty()));
    EXPECT_FALSE(subscribed);
    EXPECT_EQ(recorder.events(), (Events{"completed"}));
}

TEST(OperatorsTest, FlattenMergesInnerSignalsAndCompletesAfterAllOfThem) {
    Subject<Signal<Value>> outer;
    Subject<Value> first, second;
    SignalRecorder<Value> recorder(outer.signal().flatten());

    outer.sendNext(first.signal());
    outer.sendNext(second.signal());
    first.sendNext("a");
    second.sendNext("b");
    first.sendNext("c");
    // The outer signal and first both end here, but second is still open, so completion has to
    // wait for it.
    outer.sendCompleted();
    first.sendCompleted();
    EXPECT_EQ(recorder.events(), (Events{"a", "b", "c"}));

    second.sendCompleted();
    EXPECT_EQ(recorder.events(), (Events{"a", "b", "c", "completed"}));
}

TEST(CombineLatestTest, SendsTheLatestOfEachOnceAllHaveSent) {
    Subject<bool> username, password;
    auto valid =
        combineLatest(username.signal(), password.signal()).map([](const std::tuple<bool, bool>& both) {
            return std::get<0>(both) && std::get<1>(both);
        });
    SignalRecorder<bool> recorder(valid);

    username.sendNext(true);
    EXPECT_TRUE(recorder.events().empty());
    // The first pair exists only now: (true, false) gives false. Then (true, true) gives true and
    // (false, true) gives false, one result for each value sent.
    password.sendNext(false);
    password.sendNext(true);
    username.sendNext(false);
    // An ended input keeps its last value in the pair and does not end the result while the other
    // may still send.
    username.sendCompleted();
    EXPECT_EQ(recorder.events(), (Events{"false", "true", "false"}));
    password.sendCompleted();
    EXPECT_EQ(recorder.events(), (Events{"false", "true", "false", "completed"}));
}

TEST(CombineLatestTest, MixedTypesAndErrors) {
    Subject<int> count;
    Subject<std::string> text;
    SignalRecorder<std::string> recorder(
        combineLatest(count.signal(), text.signal()).map([](const auto& both) {
            return std::get<1>(both) + std::to_string(std::get<0>(both));
        }));
    count.sendNext(2);
    text.sendNext("page ");
    // Unlike a completion, an error from one input ends the result at once, so the later text is
    // not combined with the 2 still held.
    count.sendError(Error{.message = "boom"});
    text.sendNext("again ");
    EXPECT_EQ(recorder.events(), (Events{"page 2", "error:boom"}));
}

TEST(CombineLatestTest, AVectorOfSignalsCombinesInItsOrder) {
    Subject<Value> a, b, c;
    SignalRecorder<std::string> recorder(
        combineLatest(std::vector<Signal<Value>>{a.signal(), b.signal(), c.signal()})
            .map([](const std::vector<Value>& values) {
                std::string joined;
                for (const auto& v : values) joined += v.string();
                return joined;
            }));
    a.sendNext("1");
    // Sent out of order on purpose: the values are joined by their place in the vector, giving
    // "123" and not "132".
    c.sendNext("3");
    b.sendNext("2");
    a.sendNext("x");
    EXPECT_EQ(recorder.events(), (Events{"123", "x23"}));

    // With no inputs there is nothing to wait for, so the result completes without a value and the
    // mapping is not called.
    SignalRecorder<std::string> none(
        combineLatest(std::vector<Signal<Value>>{}).map([](const std::vector<Value>&) {
            return std::string("never");
        }));
    EXPECT_EQ(none.events(), (Events{"completed"}));
}
