/*
 * Drives commands whose work ends when the test says so, and records what their signals send. The
 * fixture's factory notes each input when the command calls it and each subscription when the work
 * starts, then parks the subscriber in running; finish() takes it out and ends the execution.
 * Keeping inputs apart from subscriptions lets a test tell a refused execution, which reaches
 * neither, from one whose work ran once for several subscribers. The last tests use work that ends
 * at once and a view model that owns its command.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "Platform/Reactive/Command.h"
#include "Platform/Reactive/Property.h"
#include "support/SignalRecorder.h"

namespace {

// A command whose executions wait until the test finishes them, as a request would.
class CommandTest : public ::testing::Test {
protected:
    Command::Factory factory() {
        // The input is noted when the factory is called, but the subscriber is stored when the
        // returned signal is subscribed to. The lambdas hold a plain pointer to the fixture, so
        // they must not run after the test ends.
        return [this](const Value& input) {
            inputs.push_back(input.string());
            return Signal<Value>::create([this](Subscriber<Value> subscriber) {
                ++subscriptions;
                running.emplace(subscriber);
                return Disposable();
            });
        };
    }
    void finish(const std::optional<std::string>& failure = std::nullopt) {
        // Emptied before the event goes out, because an observer may execute again while it is
        // being told of the end, which fills running anew; clearing it afterwards would lose that
        // subscriber. An execution must be running when this is called, since an empty optional is
        // dereferenced otherwise.
        auto subscriber = *std::exchange(running, std::nullopt);
        if (failure) {
            subscriber.sendError(Error{.message = *failure});
        } else {
            subscriber.sendCompleted();
        }
    }

    Events inputs;
    int subscriptions = 0;
    std::optional<Subscriber<Value>> running;
};

}  // namespace

TEST_F(CommandTest, AnExecutionRunsItsSignalOnceAndEverySubscriberSeesTheSameEvents) {
    Command command(factory());
    SignalRecorder<Value> results(command.executionSignals().flatten());

    Signal<Value> execution = command.execute("page 1");
    SignalRecorder<Value> early(execution);
    running->sendNext("success");
    finish();
    // Subscribed after the end, yet it gets the same events as early without a second subscription
    // to the work: the execution replays what it has sent.
    SignalRecorder<Value> late(execution);

    EXPECT_EQ(inputs, (Events{"page 1"}));
    EXPECT_EQ(subscriptions, 1);
    EXPECT_EQ(early.events(), (Events{"success", "completed"}));
    EXPECT_EQ(late.events(), (Events{"success", "completed"}));
    // There is no "completed" here, because flatten() waits for the outer signal too, and
    // executionSignals() stays open while the command lives.
    EXPECT_EQ(results.events(), (Events{"success"}));
}

TEST_F(CommandTest, ExecutingAgainWhileAnExecutionRunsIsRefusedAndRunsNothing) {
    Command command(factory());
    SignalRecorder<Error> errors(command.errors());
    EXPECT_TRUE(command.isEnabled());
    // The returned signal is dropped without a subscriber, and the execution runs all the same
    // until finish().
    command.execute("first");
    EXPECT_FALSE(command.isEnabled());

    SignalRecorder<Value> refused(command.execute("second"));
    EXPECT_EQ(refused.events(), (Events{"error:command not enabled"}));
    EXPECT_EQ(inputs, (Events{"first"}));
    EXPECT_EQ(subscriptions, 1);
    // A refusal reaches the caller through the returned signal alone; errors() is kept for
    // executions that ran and failed.
    EXPECT_TRUE(errors.events().empty());

    finish();
    EXPECT_TRUE(command.isEnabled());
    command.execute("third");
    EXPECT_EQ(inputs, (Events{"first", "third"}));
}

TEST_F(CommandTest, ExecutingAndEnabledFollowEachExecutionAndErrorsAreReported) {
    for (bool fails : {false, true}) {
        Command command(factory());
        SignalRecorder<bool> executing(command.executing());
        SignalRecorder<bool> enabled(command.enabled());
        SignalRecorder<Error> errors(command.errors());
        SignalRecorder<Value> execution(command.execute(Value()));
        EXPECT_EQ(executing.events(), (Events{"false", "true"}));

        finish(fails ? std::optional<std::string>("网络请求失败") : std::nullopt);
        EXPECT_EQ(executing.events(), (Events{"false", "true", "false"})) << fails;
        EXPECT_EQ(enabled.events(), (Events{"true", "false", "true"})) << fails;
        EXPECT_EQ(execution.events(), (Events{fails ? "error:网络请求失败" : "completed"})) << fails;
        // A failure ends the execution's signal, recorded as "error:" and the message, but
        // errors() sends it as an ordinary value, recorded as the bare message, and stays open for
        // later ones.
        EXPECT_EQ(errors.events(), fails ? Events{"网络请求失败"} : Events{}) << fails;
    }
}

TEST_F(CommandTest, TheEnabledSignalGatesExecutions) {
    Property<bool> valid(false);
    Command command(valid.signal(), factory());
    SignalRecorder<bool> enabled(command.enabled());

    EXPECT_FALSE(command.isEnabled());
    SignalRecorder<Value> refused(command.execute(Value()));
    EXPECT_EQ(refused.events(), (Events{"error:command not enabled"}));
    EXPECT_TRUE(inputs.empty());

    valid.set(true);
    EXPECT_TRUE(command.isEnabled());
    command.execute(Value());
    // Switching the condition off and on during an execution adds no event: the command is
    // disabled by the execution already, and a repeated false is not sent. The four events come
    // from the first state, set(true), execute() and finish().
    valid.set(false);
    valid.set(true);
    finish();
    EXPECT_EQ(enabled.events(), (Events{"false", "true", "false", "true"}));
    EXPECT_EQ(inputs.size(), 1u);

    Command withoutCondition(factory());
    SignalRecorder<bool> alwaysEnabled(withoutCondition.enabled());
    EXPECT_EQ(alwaysEnabled.events(), (Events{"true"}));
}

TEST_F(CommandTest, AnObserverMayExecuteAgainWhenAnExecutionEnds) {
    Command command(factory());
    Events seenByOther;
    bool again = true;
    // The observer runs inside finish(), so the command must already be enabled when it tells of
    // the end, or "again" would be refused and missing from inputs.
    command.execute("first").subscribe({.completed = [&] {
        if (std::exchange(again, false)) command.execute("again");
    }});
    auto other = command.executing().subscribeNext(
        [&](bool value) { seenByOther.push_back(value ? "true" : "false"); });

    finish();
    EXPECT_EQ(inputs, (Events{"first", "again"}));
    // The other observer still gets the end of the first execution before the start of the second,
    // although the second was started while the first was ending.
    EXPECT_EQ(seenByOther, (Events{"true", "false", "true"}));
}

TEST_F(CommandTest, ASynchronousExecutionEndsBeforeExecuteReturns) {
    Command command([](const Value& input) { return Signal<Value>::just(input); });
    SignalRecorder<bool> executing(command.executing());
    SignalRecorder<Value> execution(command.execute("done"));
    EXPECT_EQ(execution.events(), (Events{"done", "completed"}));
    EXPECT_EQ(executing.events(), (Events{"false", "true", "false"}));

    // A default-constructed signal counts as work with nothing to do and completes at once.
    Command nothing([](const Value&) { return Signal<Value>(); });
    SignalRecorder<Value> empty(nothing.execute(Value()));
    EXPECT_EQ(empty.events(), (Events{"completed"}));
}

// A view model that owns a command and observes its results, as view models do.
struct ViewModel : std::enable_shared_from_this<ViewModel> {
    std::shared_ptr<Command> loginCommand;
    Events shown;

    void initialize(Signal<Value> work) {
        // The view model owns the command and the command owns this lambda, so a strong pointer
        // here would keep both alive for good. weak_from_this() gives a usable pointer only once a
        // shared_ptr owns the object, which is why this is not done in a constructor.
        loginCommand = std::make_shared<Command>([weak = weak_from_this(), work](const Value&) {
            return weak.lock() ? work : Signal<Value>::empty();
        });
        loginCommand->executionSignals().flatten().subscribeNext(
            [weak = weak_from_this()](const Value& text) {
                if (auto self = weak.lock()) self->shown.push_back(text.string());
            });
    }
};

TEST_F(CommandTest, ACommandEndsWithItsOwnerWhileARunningExecutionGoesOn) {
    auto viewModel = std::make_shared<ViewModel>();
    viewModel->initialize(factory()(Value()));
    Signal<Value> execution = viewModel->loginCommand->execute(Value());
    SignalRecorder<bool> executing(viewModel->loginCommand->executing());
    SignalRecorder<Value> results(execution);

    std::weak_ptr<ViewModel> watch = viewModel;
    viewModel.reset();
    EXPECT_TRUE(watch.expired());
    // The signal completes without a last "false", since the execution has not ended; the test
    // finishes it below, and its events still arrive.
    EXPECT_EQ(executing.events(), (Events{"true", "completed"}));

    running->sendNext("success");
    finish();
    EXPECT_EQ(results.events(), (Events{"success", "completed"}));
}
