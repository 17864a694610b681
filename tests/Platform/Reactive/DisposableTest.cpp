/*
 * Counts clean-ups to check that each kind of disposable runs its work exactly once, whether it is
 * disposed by hand, replaced, or ended by its owner's scope.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Platform/Reactive/Disposable.h"

namespace {

// A disposable that counts how often its clean-up ran.
struct CountedDisposable {
    // Declared before the disposable, whose initializer copies this pointer; the count lives on
    // the heap, shared with the clean-up.
    std::shared_ptr<int> runs = std::make_shared<int>(0);
    Disposable disposable{[runs = runs] { ++*runs; }};
};

}  // namespace

TEST(DisposableTest, CleanUpRunsOnceForAllCopiesAndThenLetsGoOfWhatItCaptured) {
    auto captured = std::make_shared<int>(7);
    std::weak_ptr<int> watch = captured;
    int runs = 0;
    // Moved in, so the closure holds the last reference. The watch can then expire only if
    // disposing destroys the closure, as both handles are still in scope.
    Disposable disposable([&runs, captured = std::move(captured)] { runs += *captured > 0; });
    Disposable copy = disposable;

    disposable.dispose();
    copy.dispose();
    disposable.dispose();

    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(watch.expired());
    Disposable().dispose();
}

TEST(DisposableTest, CompositeDisposesItsMembersAndWhatIsAddedAfterwards) {
    CountedDisposable first, second, late;
    CompositeDisposable all;
    all.add(first.disposable);
    all.add(second.disposable);
    EXPECT_EQ(*first.runs, 0);
    EXPECT_EQ(all.count(), 2u);

    // The plain handle shares the composite's state, so disposing it empties the composite and
    // makes it dispose later additions at once.
    Disposable asPlain = all;
    asPlain.dispose();
    EXPECT_EQ(*first.runs, 1);
    EXPECT_EQ(*second.runs, 1);
    EXPECT_EQ(all.count(), 0u);

    all.add(late.disposable);
    EXPECT_EQ(*late.runs, 1);
    all.dispose();
    EXPECT_EQ(*first.runs, 1);
}

TEST(DisposableTest, SerialDisposesThePreviousOneOnEachSetAndLateOnesAtOnce) {
    CountedDisposable first, second, late;
    SerialDisposable serial;
    serial.set(first.disposable);
    serial.set(second.disposable);
    EXPECT_EQ(*first.runs, 1);
    EXPECT_EQ(*second.runs, 0);

    serial.dispose();
    EXPECT_EQ(*second.runs, 1);
    serial.set(late.disposable);
    EXPECT_EQ(*late.runs, 1);
}

TEST(DisposableTest, ScopedDisposableAndBagEndWithTheirOwner) {
    CountedDisposable first, second, moved, inBag1, inBag2;
    {
        ScopedDisposable scoped = first.disposable;
        scoped = second.disposable;
        EXPECT_EQ(*first.runs, 1);
        EXPECT_EQ(*second.runs, 0);

        ScopedDisposable source = moved.disposable;
        // Moving hands the clean-up over without running it, and the emptied source does not run
        // it a second time when the scope ends.
        ScopedDisposable target = std::move(source);
        EXPECT_EQ(*moved.runs, 0);

        DisposeBag bag;
        bag.add(inBag1.disposable);
        bag.add(inBag2.disposable);
        EXPECT_EQ(*inBag1.runs, 0);
    }
    EXPECT_EQ(*second.runs, 1);
    EXPECT_EQ(*moved.runs, 1);
    EXPECT_EQ(*inBag1.runs, 1);
    EXPECT_EQ(*inBag2.runs, 1);
}
