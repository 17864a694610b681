/*
 * Checks how a player fetches a video's address from a fake server and how it then plays on a
 * clock the test moves by hand. SetUp wires the two callbacks and four notification observers to
 * fields of the fixture, so a test drives the player and afterwards reads failures, answers and
 * posted. Request tests script a reply, start the request and turn the main loop until a callback
 * has come. Playback tests advance the loop instead, so that ten seconds of video take no real
 * waiting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Components/CallRecorder.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/VideoPlayer/HostedVideoPlayer.h"
#include "demo-school/FakeSchoolServer.h"
#include "support/ManualClockFixture.h"
#include "demo-school/SchoolServices.h"

namespace {

// A player against a fake video host on a manual clock; what it posts is kept in order.
class HostedVideoPlayerTest : public ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        // Cleared before the player is built, so that the constructor's own call is the first
        // label on record, which InjectedStatesArePostedAndCallsRecorded relies on.
        CallRecorder::shared().clear();
        player = std::make_shared<HostedVideoPlayer>("4A7C19E2B05D3F68", "k7VqT2mX9pL4wR8sN3bY6cH1dF5gJ0zA");
        player->videoId = "cc-1";
        player->failBlock = [this] { ++failures; };
        player->getPlayUrlsBlock = [this](const Value& answer) { answers.push_back(answer); };
        for (const char* name :
             {MPMovieDurationAvailableNotification, MPMoviePlayerLoadStateDidChangeNotification,
              MPMoviePlayerPlaybackDidFinishNotification, MPMoviePlayerPlaybackStateDidChangeNotification}) {
            observers.push_back(NotificationCenter::defaultCenter().addObserver(
                name, player, [this](const Notification& n) { posted.push_back(n); }));
        }
    }

    void startAndAwaitAnswer() {
        player->startRequestPlayInfo();
        // Either callback ends the wait. Both fields must be reset before a further request in the
        // same test, or the condition already holds and the loop stops before the new answer
        // arrives.
        RunLoop::main().runUntil([&] { return failures > 0 || !answers.empty(); });
    }
    void advanceSeconds(int seconds) { RunLoop::main().advance(std::chrono::seconds(seconds)); }
    std::vector<std::string> postedNames() const {
        std::vector<std::string> names;
        for (const auto& n : posted) names.push_back(n.name);
        return names;
    }

    FakeSchoolServer server;
    // The initializer takes server, and members are built in the order they are declared, so
    // server has to stay above this field.
    FakeServerBundle bundle{server};
    std::shared_ptr<HostedVideoPlayer> player;
    int failures = 0;
    std::vector<Value> answers;
    std::vector<Notification> posted;
    std::vector<NotificationObserver> observers;
};

TEST_F(HostedVideoPlayerTest, APlayableAnswerSetsTheAddressBeforeTheCallbackAndTheKeyNeverTravels) {
    server.reply(SchoolServices::kPlayInfoPath, "",
                 ScriptedReply::json(Value::Dictionary{
                     {"status", 0}, {"statusinfo", ""}, {"url", "http://v/1.mp4"}, {"duration", 40}}));
    std::string addressAtAnswer;
    // Replaces the callback from SetUp to read the address from inside it: reading it after the
    // wait would not show whether it was set before or after the callback ran. It still fills
    // answers, because the wait depends on that.
    player->getPlayUrlsBlock = [&](const Value& answer) {
        answers.push_back(answer);
        addressAtAnswer = player->contentURL();
    };
    startAndAwaitAnswer();

    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["status"].integer(), 0);
    EXPECT_EQ(addressAtAnswer, "http://v/1.mp4");
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const RecordedRequest& request = requests[0];
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.queryValue("videoid"), "cc-1");
    EXPECT_EQ(request.queryValue("userid"), "4A7C19E2B05D3F68");
    EXPECT_EQ(request.queryValue("hash").value_or("").size(), 32u);
    // The key is itself 32 characters long, so the size check above cannot tell a hash from the
    // key sent as it is. Searching each query value for the key's first eight characters does.
    for (const auto& [key, value] : request.query)
        EXPECT_EQ(value.find("k7VqT2mX"), std::string::npos) << key;
}

TEST_F(HostedVideoPlayerTest, RefusalsPassTheirStatusAndUnreadableOrMissingAnswersFail) {
    // A well-formed refusal, such as status 3, counts as an answer and goes to getPlayUrlsBlock,
    // while a reply that cannot be used goes to failBlock. The body of the server error is valid
    // JSON, so it is not a parsing failure that this case shows. Each row expects exactly one of
    // the two callbacks.
    struct Case {
        const char* name;
        ScriptedReply reply;
        int failures;
        bool answered;
    } cases[] = {
        {"refused", ScriptedReply::json(Value::Dictionary{{"status", 3}, {"statusinfo", "视频不存在"}}), 0,
         true},
        {"not json", ScriptedReply::raw(200, "text/html", "<html>"), 1, false},
        {"server error", ScriptedReply::raw(500, "application/json", "{}"), 1, false},
        {"not a dictionary", ScriptedReply::json(Value::Array{1, 2}), 1, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        failures = 0;
        answers.clear();
        server.reply(SchoolServices::kPlayInfoPath, "", c.reply);
        startAndAwaitAnswer();
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(answers.size(), c.answered ? 1u : 0u);
        EXPECT_EQ(player->contentURL(), "");
    }
}

TEST_F(HostedVideoPlayerTest, ACancelledRequestCallsNothingAndATimeOutFails) {
    server.reply(SchoolServices::kPlayInfoPath, "", ScriptedReply::never());
    player->startRequestPlayInfo();
    player->cancelRequestPlayInfo();
    server.reply(SchoolServices::kPlayInfoPath, "",
                 ScriptedReply::json(Value::Dictionary{{"status", 5}, {"statusinfo", "x"}}));
    // The second request also gives the loop the turns in which a callback of the cancelled one
    // would show up. One answer and no failure therefore means that the first request stayed
    // silent.
    startAndAwaitAnswer();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(answers.size(), 1u);

    server.reply(SchoolServices::kPlayInfoPath, "", ScriptedReply::never());
    // The answer with status 5 is still in the list and would end the next wait at once.
    answers.clear();

    player->timeoutSeconds = 0.2;
    startAndAwaitAnswer();
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(answers.empty());
}

TEST_F(HostedVideoPlayerTest, PlaysOnTheMainLoopsClockThenFinishesWithReasonZero) {
    player->setContentURL("http://v/1.mp4");
    // With a duration of 0 the player has no end to reach, so it can get to the playing state here
    // without finishing. The real length of 30 seconds is set once it plays.
    player->simulateDuration(0);
    player->prepareToPlay();
    // No call to play() comes before this: prepareToPlay() alone is enough to start playback.
    RunLoop::main().runUntil([&] { return player->playbackState() == MPMoviePlaybackStatePlaying; });
    EXPECT_EQ(player->loadState() & MPMovieLoadStatePlayable, MPMovieLoadStatePlayable);

    player->simulateDuration(30);
    advanceSeconds(10);
    EXPECT_DOUBLE_EQ(player->currentPlaybackTime(), 10);
    player->pause();
    advanceSeconds(5);
    // The five seconds spent paused do not count; otherwise the position would read 15.
    EXPECT_DOUBLE_EQ(player->currentPlaybackTime(), 10);
    posted.clear();
    player->play();
    // Ten of the 30 seconds have been played, so 20 are left and the end falls inside these 25.
    // The finish notification must be the last one posted, after any change of state.
    advanceSeconds(25);
    EXPECT_EQ(player->playbackState(), MPMoviePlaybackStateStopped);
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back().name, MPMoviePlayerPlaybackDidFinishNotification);
    EXPECT_EQ(posted.back().userInfo[MPMoviePlayerPlaybackDidFinishReasonUserInfoKey].integer(), 0);
    EXPECT_EQ(posted.back().object, player);
}

// A length the host sends past what the clock can time is no length: the video plays on without
// an end, as one of unknown length does.
TEST_F(HostedVideoPlayerTest, ALengthPastTheClocksRangeHasNoEnd) {
    // The smallest of these, 9.3e9 seconds, is 9.3e18 nanoseconds, just above the 9.22e18 that a
    // signed 64-bit count can hold. The other two are far beyond it, and 1e20 does not fit even as
    // a count of whole seconds.
    for (double seconds : {1e300, 1e20, 9.3e9}) {
        SCOPED_TRACE(seconds);
        answers.clear();
        server.reply(
            SchoolServices::kPlayInfoPath, "",
            ScriptedReply::json(Value::Dictionary{
                {"status", 0}, {"statusinfo", ""}, {"url", "http://v/1.mp4"}, {"duration", seconds}}));
        startAndAwaitAnswer();
        player->prepareToPlay();
        player->play();
        RunLoop::main().runUntil([&] { return player->playbackState() == MPMoviePlaybackStatePlaying; });
        advanceSeconds(60);
        EXPECT_EQ(player->playbackState(), MPMoviePlaybackStatePlaying);
        EXPECT_DOUBLE_EQ(player->currentPlaybackTime(), 60);
        // The same player serves the next length. Left playing, it would satisfy the wait for the
        // playing state at once, before the new video had started.
        player->stop();
    }
}

TEST_F(HostedVideoPlayerTest, InjectedStatesArePostedAndCallsRecorded) {
    player->simulateLoadState(MPMovieLoadStateStalled);
    player->simulatePlaybackState(MPMoviePlaybackStateInterrupted);
    player->simulateFinish(MPMovieFinishReasonPlaybackError);
    // Three calls give four notifications, because simulateFinish posts a change of playback state
    // before the finish itself.
    EXPECT_EQ(postedNames(), (std::vector<std::string>{MPMoviePlayerLoadStateDidChangeNotification,
                                                       MPMoviePlayerPlaybackStateDidChangeNotification,
                                                       MPMoviePlayerPlaybackStateDidChangeNotification,
                                                       MPMoviePlayerPlaybackDidFinishNotification}));
    EXPECT_EQ(posted.back().userInfo[MPMoviePlayerPlaybackDidFinishReasonUserInfoKey].integer(), 1);
    player->stop();
    auto labels = CallRecorder::shared().labels();
    EXPECT_EQ(labels.front(), "HostedVideoPlayer.initWithUserId");
    EXPECT_EQ(labels.back(), "HostedVideoPlayer.stop");
}

}  // namespace
