/*
 * Drives the audio page from its view model through its streamer to its buttons, slider and
 * labels, with the fake school answering the requests. Most screen tests start from openPlaying,
 * which returns once the streamer plays, and then move time on with tick. Because the clock is
 * manual, positions and label texts can be compared exactly. The read log tests need no screen:
 * they execute the view model's command and look at the recorded request and at the interactive
 * model.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "Categories/PlayTime.h"
#include "Controllers/Movie/AudioViewController.h"
#include "Models/Items/DataListModel.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/SubscribeDetailModel.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Utils/KAVOViewModelServicesImpl.h"
#include "demo-school/DemoSchoolPlayback.h"
#include "support/HomeFixture.h"

namespace {

// The audio page of one class resource in the signed-in student's stack, its file a 95-second
// MP3 of the fake school, on a manual clock.
class AudioScreenTest : public HomeFixture {
protected:
    // The base set-up and the sign-in come first, and the clock is frozen at the present moment
    // after them. The replies for the file and both read logs are in place before a test opens the
    // page.
    void SetUp() override {
        HomeFixture::SetUp();
        signIn(AccountKind{});
        Clock::useManual(Clock::now());
        server.reply("/files/503.mp3", ScriptedReply::raw(200, "audio/mpeg", DemoSchool::silentMp3(95)));
        server.reply("/Resource", "AddResourceReadStatusLog",
                     ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Data", Value()}}));
        server.reply("/Subscrib", "AddSubScriberFileViewHistory",
                     ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Data", Value()}}));
    }
    void TearDown() override {
        // The clock is shared by the whole process, so it goes back to system time before the base
        // class tears down.
        Clock::useSystem();
        HomeFixture::TearDown();
    }

    static Value classResource() {
        return Value(JsonModel::modelOfClass<DataListModel>(Value::Dictionary{
            {"ResourceId", 503}, {"SourceId", 603}, {"Attribute", "class"}, {"ClassCode", "C1503"}}));
    }

    // The item is passed twice, as itself and as the source of the interactive model. The title,
    // URL, id and attribute are then set by hand and are the same for every item, including those
    // that are not class resources.
    std::shared_ptr<AudioViewModel> makeViewModel(const Value& item) {
        auto model = create<AudioViewModel>(
            services, Value::Dictionary{
                          {"dataListModel", item},
                          {"interactiveModel", Value(ViewInteractiveModel::initWithObject(item.object()))}});
        model->title.set("英语听力练习一");
        model->resourceUrl = server.url("/files/503.mp3");
        model->resourceId = 503;
        model->attribute = "class";
        return model;
    }
    // Waits for two things in order: the streamer has to exist before its state can be asked.
    // Tests may therefore use screen->play without a null check. The delegate is kept in the
    // fixture so that it outlives this call.
    std::shared_ptr<AudioViewController> openPlaying() {
        auto screen = std::make_shared<AudioViewController>(makeViewModel(classResource()));
        delegate = installDelegate(screen);
        runUntil([&] { return screen->play && screen->play->state() == AudioStreamerState::Playing; });
        return screen;
    }
    void tick(int seconds = 1) { RunLoop::main().advance(std::chrono::seconds(seconds)); }
    // Returns copies in the order the server recorded them, so they stay valid after
    // clearRequests.
    std::vector<RecordedRequest> requestsOf(const std::string& operation) const {
        std::vector<RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.operation() == operation) found.push_back(request);
        return found;
    }

    KAVOViewModelServicesPtr services = std::make_shared<KAVOViewModelServicesImpl>();
    std::shared_ptr<AppDelegate> delegate;
};

TEST(PlayTimeTest, MinutesGoOnCountingPastTheHour) {
    // Fractions are cut off, not rounded, so 59.9 stays at 00:59. 3725 seconds are 62 * 60 + 5,
    // with no hours field. Negative times show as zero, and a huge one is capped at
    // 1,000,000,000,000 seconds, which is 16666666666 minutes and 40 seconds.
    const std::pair<double, const char*> cases[] = {{0, "00:00"},  {59.9, "00:59"},
                                                    {95, "01:35"}, {3725, "62:05"},
                                                    {-4, "00:00"}, {1e300, "16666666666:40"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(formatPlayTime(seconds), text) << seconds;
}

TEST_F(AudioScreenTest, TheReadLogNamesTheItemByItsClass) {
    // The view model's own resourceId is 503 in every row, so 611, 622 and 633 can only have come
    // from the item. The channel resource also has a ResourceId of 1, which must not be sent in
    // place of its SourceId.
    struct Case {
        const char* name;
        Value item;
        const char* operation;
        const char* idField;
        const char* id;
    } cases[] = {
        {"class resource", classResource(), "AddResourceReadStatusLog", "resid", "503"},
        {"channel resource",
         Value(JsonModel::modelOfClass<DataListModel>(
             Value::Dictionary{{"ResourceId", 1}, {"SourceId", 611}, {"Attribute", "subscription"}})),
         "AddSubScriberFileViewHistory", "subFileId", "611"},
        {"followed file",
         Value(JsonModel::modelOfClass<DataWithNoBindModel>(Value::Dictionary{{"SubScriberFileId", 622}})),
         "AddSubScriberFileViewHistory", "subFileId", "622"},
        {"channel page file",
         Value(JsonModel::modelOfClass<SubscribeDetailModel>(Value::Dictionary{{"SubScriberFileId", 633}})),
         "AddSubScriberFileViewHistory", "subFileId", "633"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the requests of the previous case, since three rows share one operation and
        // exactly one request is expected below.
        server.clearRequests();
        auto model = makeViewModel(c.item);
        bool done = false;
        model->requestResourceReadCommand->execute().subscribe({.completed = [&] { done = true; }});
        runUntil([&] { return done; });
        auto sent = requestsOf(c.operation);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].field(c.idField), c.id);
        EXPECT_EQ(model->interactiveModel->isRead, 1);
    }
}

TEST_F(AudioScreenTest, ARefusedReadLogLeavesTheItemUnread) {
    server.reply(
        "/Resource", "AddResourceReadStatusLog",
        ScriptedReply::json(Value::Dictionary{{"State", 0}, {"Error", "学员号不存在"}, {"Data", Value()}}));
    auto model = makeViewModel(classResource());
    bool done = false;
    // The command completes even though the school answers State 0. The refusal therefore shows
    // only in isRead, which stays without a value instead of becoming 0.
    model->requestResourceReadCommand->execute().subscribe({.completed = [&] { done = true; }});
    runUntil([&] { return done; });
    EXPECT_FALSE(model->interactiveModel->isRead.has_value());
}

TEST_F(AudioScreenTest, JumpsOfSixSecondsStayWithinTheAudioAndPlayEvenFromPause) {
    auto screen = openPlaying();
    EXPECT_EQ(screen->playBtn->currentImage()->name(), "ApauseR");
    EXPECT_FALSE(screen->barImgview->isHidden());
    tick(3);
    // Three seconds in, a jump back by six would land at -3 and is held at 0.
    screen->audioBackAction();
    EXPECT_DOUBLE_EQ(screen->play->progress(), 0);

    screen->playAction();
    ASSERT_EQ(screen->play->state(), AudioStreamerState::Paused);
    EXPECT_EQ(screen->playBtn->currentImage()->name(), "Aplay");
    // The jump counts from the slider, not from the player, which is still near the start: 91 + 6
    // = 97 is held at the length, 95. It also takes the player out of the pause.
    screen->progressSlider->setValue(91);
    screen->audioSpeedAction();
    EXPECT_DOUBLE_EQ(screen->play->progress(), 95);
    EXPECT_EQ(screen->play->state(), AudioStreamerState::Playing);

    screen->progressSlider->setValue(40);
    screen->audioSpeedAction();
    EXPECT_DOUBLE_EQ(screen->play->progress(), 46);
    tick(1);
    EXPECT_EQ(screen->playTimeLabel->text(), "00:47/01:35");
}

TEST_F(AudioScreenTest, TheSliderWaitsForADurationAndTheDiscTurnsOnlyWhilePlaying) {
    auto screen = openPlaying();
    EXPECT_TRUE(screen->isPlaying);
    EXPECT_TRUE(screen->diskImgView->layer().animationForKey("addRotationAnimation"));
    // With a duration of 0, the next tick puts the slider back to 0 and leaves the time label as
    // it was.
    screen->play->simulateDuration(0);
    screen->progressSlider->setValue(30);
    std::string before = screen->playTimeLabel->text();
    tick(1);
    EXPECT_EQ(screen->progressSlider->value(), 0);
    EXPECT_EQ(screen->playTimeLabel->text(), before);

    // The disc is halted and released through its layer's speed, 0 and 1, and follows the
    // streamer's state without any button being pressed.
    screen->play->simulateState(AudioStreamerState::Paused);
    EXPECT_FALSE(screen->isPlaying);
    EXPECT_EQ(screen->diskImgView->layer().speed, 0);
    screen->play->simulateState(AudioStreamerState::Playing);
    EXPECT_EQ(screen->diskImgView->layer().speed, 1);
}

TEST_F(AudioScreenTest, LeavingThePageStopsThePlayerAndThePlayButtonStartsItAgain) {
    auto screen = openPlaying();
    auto navigation = screen->navigationController();
    // Covering the page is enough to stop the player. Coming back does not count as a resume:
    // after playAction the audio starts from 0, unlike after a pause.
    navigation->pushViewController(std::make_shared<UIViewController>(), false);
    EXPECT_EQ(screen->play->state(), AudioStreamerState::Stopped);
    navigation->popViewControllerAnimated(false);
    screen->playAction();
    runUntil([&] { return screen->play->state() == AudioStreamerState::Playing; });
    EXPECT_DOUBLE_EQ(screen->play->progress(), 0);
}

TEST_F(AudioScreenTest, ThePlayButtonResumesWhereThePauseLeftTheAudio) {
    auto screen = openPlaying();
    tick(10);
    ASSERT_TRUE(ScreenInspector::tap(screen->playBtn));
    ASSERT_EQ(screen->play->state(), AudioStreamerState::Paused);
    // Time that passes during the pause must not count: the position is still 10 after these five
    // seconds, and three more seconds of playing make 13.
    tick(5);
    ASSERT_TRUE(ScreenInspector::tap(screen->playBtn));
    EXPECT_EQ(screen->play->state(), AudioStreamerState::Playing);
    EXPECT_DOUBLE_EQ(screen->play->progress(), 10);
    tick(3);
    EXPECT_EQ(screen->playTimeLabel->text(), "00:13/01:35");
}

TEST_F(AudioScreenTest, SlidingTheProgressMovesThePlaybackThereAndItPlaysOnFromThere) {
    auto screen = openPlaying();
    // The slider learns the audio's length on the page's first tick.
    tick(5);
    ASSERT_TRUE(ScreenInspector::slide("slider", 60));
    EXPECT_DOUBLE_EQ(screen->play->progress(), 60);
    tick(2);
    // Playback continues from the chosen place, 60 + 2 = 62, and the slider and label follow it.
    EXPECT_DOUBLE_EQ(screen->play->progress(), 62);
    EXPECT_FLOAT_EQ(screen->progressSlider->value(), 62);
    EXPECT_EQ(screen->playTimeLabel->text(), "01:02/01:35");
}

TEST_F(AudioScreenTest, EachButtonOfThePageDoesItsOwnThing) {
    for (const char* operation : {"AddFileStore", "AddPraise"})
        server.reply("/Index", operation, ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Data", Value()}}));
    auto screen = openPlaying();
    tick(1);
    struct Jump {
        std::shared_ptr<UIButton> button;
        double to;
    };
    for (const Jump& jump : {Jump{screen->speedBtn, 46}, Jump{screen->backBtn, 34}}) {
        // Set again for each button, because the first jump has moved the position: from 40, the
        // two buttons must reach 46 and 34.
        screen->progressSlider->setValue(40);
        ASSERT_TRUE(ScreenInspector::tap(jump.button));
        EXPECT_DOUBLE_EQ(screen->play->progress(), jump.to);
    }
    struct Counter {
        std::shared_ptr<UIButton> button;
        std::string operation;
    };
    for (const Counter& counter :
         {Counter{screen->collectBtn, "AddFileStore"}, Counter{screen->clickBtn, "AddPraise"}}) {
        SCOPED_TRACE(counter.operation);
        // Counts both operations, so the wait also ends when a button sends the other one's
        // request, and the check on its own operation then reports the mix-up.
        auto sent = [&] { return requestsOf("AddFileStore").size() + requestsOf("AddPraise").size(); };
        size_t before = sent();
        // Only the increase is compared, so requests sent before the tap do not matter.
        size_t ownBefore = requestsOf(counter.operation).size();
        ASSERT_TRUE(ScreenInspector::tap(counter.button));
        runUntil([&] { return sent() > before; });
        EXPECT_EQ(requestsOf(counter.operation).size(), ownBefore + 1);
    }
}

}  // namespace
