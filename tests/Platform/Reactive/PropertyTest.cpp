/*
 * Follows a property through its signal: a new observer first gets the current value, then every
 * value set, and a completion once the property is gone. Values come from set() or from a bound
 * source signal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Platform/Reactive/Property.h"
#include "Platform/Reactive/Subject.h"
#include "support/SignalRecorder.h"

TEST(PropertyTest, SendsTheCurrentValueFirstThenEverySetEqualOrNot) {
    Property<std::string> title("学习");
    title.set("课表");
    SignalRecorder<std::string> recorder(title.signal());
    title.set("我");
    title.set("我");
    EXPECT_EQ(title.get(), "我");
    EXPECT_EQ(recorder.events(), (Events{"课表", "我", "我"}));
}

TEST(PropertyTest, AValueSetFromAnObserverReachesEveryoneInOrder) {
    Property<int> page(1);
    Events seen;
    auto first = page.signal().subscribeNext([&](int value) {
        seen.push_back("first:" + std::to_string(value));
        // Set while 2 is still being handed out. The 3 waits until second has seen the 2 as well,
        // so both observers get the same order.
        if (value == 2) page.set(3);
    });
    auto second =
        page.signal().subscribeNext([&](int value) { seen.push_back("second:" + std::to_string(value)); });
    seen.clear();
    page.set(2);
    EXPECT_EQ(page.get(), 3);
    EXPECT_EQ(seen, (Events{"first:2", "second:2", "first:3", "second:3"}));
}

TEST(PropertyTest, BindFollowsTheLatestSourceOnly) {
    Subject<bool> first, second;
    Property<bool> flag(false);
    SignalRecorder<bool> recorder(flag.signal());

    flag.bind(first.signal());
    first.sendNext(true);
    // Binding again drops the first source. Were it still followed, its false below would add a
    // fourth event.
    flag.bind(second.signal());
    first.sendNext(false);
    second.sendNext(false);

    EXPECT_FALSE(flag.get());
    EXPECT_EQ(recorder.events(), (Events{"false", "true", "false"}));
}

TEST(PropertyTest, GoingAwayCompletesObserversAndEndsItsBinding) {
    Subject<int> source;
    std::optional<Property<int>> count(std::in_place, 0);
    count->bind(source.signal());
    source.sendNext(4);
    // Taken out beforehand because the signal may outlive its property; a subscriber that comes
    // afterwards gets the completion without the old 4.
    Signal<int> signal = count->signal();
    SignalRecorder<int> recorder(signal);

    count.reset();
    source.sendNext(5);
    EXPECT_EQ(recorder.events(), (Events{"4", "completed"}));
    SignalRecorder<int> afterwards(signal);
    EXPECT_EQ(afterwards.events(), (Events{"completed"}));
}
