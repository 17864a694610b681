/*
 * Opens the video page over scripted replies and a manual clock, then checks its labels, player,
 * timers and the requests it sends. SetUp signs in and scripts a playable video of 100 seconds,
 * and a test that needs another answer scripts it before opening the page. From there time moves
 * through tick, replies are awaited with runUntil or settle, and results are read from the views
 * or from the server's log of requests. The latest page's view model and counters are kept in the
 * fixture, so the helpers refer to the page opened last.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Controllers/Movie/MovieDetailViewController.h"
#include "Models/Records/MovieListRecord.h"
#include "Platform/Chat/ChatClient.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UIDevice.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/UIKeyboard.h"
#include "Platform/UIKit/UIKeyboardNotifications.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Utils/KAVOHudUtils.h"
#include "Utils/KAVOViewModelServicesImpl.h"
#include "Views/CommentTextView.h"
#include "support/CommentPages.h"
#include "support/HomeFixture.h"
#include "support/HostileNumbers.h"
#include "demo-school/SchoolServices.h"

namespace {

// The total travels apart from the rows, as DataCount, so a page can claim more comments than it
// carries. The page's comment count label reads 0 for the empty reply scripted in SetUp.
ScriptedReply commentPage(const Value::Array& rows, int64_t total) {
    return ScriptedReply::json(
        Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", rows}, {"DataCount", total}});
}

// The video page in the signed-in student's navigation stack, against the fake school, on a
// manual clock so that the one-second timers tick only when the test moves time.
class MovieDetailScreenTest : public HomeFixture {
protected:
    // The clock turns manual only after signing in and starts from the present moment. The replies
    // set here are defaults: a test replaces one by scripting the same path and operation again.
    void SetUp() override {
        HomeFixture::SetUp();
        signIn(AccountKind{});
        Clock::useManual(Clock::now());
        server.reply("/Index", "GetCommentList", commentPage({}, 0));
        // The id given here, cc-9, is the one that later opens the messages about refused play
        // information, such as "cc-9 2:视频不存在".
        server.reply("/Index", "GetVideoDetailInfoByVideoId",
                     ScriptedReply::json(Value::Dictionary{
                         {"State", 1},
                         {"Error", ""},
                         {"Data", Value::Dictionary{{"data", Value::Dictionary{{"cc_id", "cc-9"}}}}}}));
        // A hundred seconds is what the time labels show as 01:40, so changing this length breaks
        // the expected texts of several tests.
        playFor(100);
        server.reply("/ClassVideo", "AddViewHistory",
                     ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", 8801}}));
        server.reply("/Subscrib", "AddSubScriberFileViewHistory",
                     ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", Value()}}));
    }
    // The manual clock is set through a static call and outlives the fixture object, so it is
    // handed back here; otherwise the next test would start with time standing still.
    void TearDown() override {
        Clock::useSystem();
        HomeFixture::TearDown();
    }

    // Status 0 marks the answer as playable, and the seconds become the player's duration. Passing
    // 0 still gives a video that plays, but one whose length stays unknown to the page. Call it
    // before the page opens, since the page asks while opening.
    void playFor(int seconds) {
        server.reply(
            SchoolServices::kPlayInfoPath, "",
            ScriptedReply::json(Value::Dictionary{
                {"status", 0}, {"statusinfo", ""}, {"url", server.url("/v.mp4")}, {"duration", seconds}}));
    }

    // An empty `left` means the count of remaining views is unknown, which the page treats
    // differently from 0. The other counts are fixed because tests compare them as text: 18 gives
    // "18次观看", and 2 with 3 gives "收藏 2  赞 3".
    static std::shared_ptr<MovieDetailModel> video(const std::string& attribute,
                                                   std::optional<int64_t> left) {
        auto model = std::make_shared<MovieDetailModel>();
        model->videoId = "9";
        model->videoName = "集合与函数概念";
        model->attribute = attribute;
        model->lessViewCount = left;
        model->classVideoId = "CV9";
        model->viewCount = 18;
        model->praisedCount = 3;
        model->collectCount = 2;
        return model;
    }

    // Returns without waiting for any reply, so the player may still be null. The view model,
    // counters and delegate of an earlier page are replaced, while the server's log keeps the
    // earlier page's requests unless the test clears it.
    std::shared_ptr<MovieDetailViewController> open(std::shared_ptr<MovieDetailModel> model) {
        counters = std::make_shared<ViewInteractiveModel>();
        counters->viewCount = 18;
        viewModel = create<MovieDetailViewModel>(
            services, Value::Dictionary{{"movieDetailModel", model}, {"interactiveModel", Value(counters)}});
        auto screen = std::make_shared<MovieDetailViewController>(viewModel);
        delegate = installDelegate(screen);
        return screen;
    }
    // Five views left keeps a class video clear of the used-up notice, under which no player is
    // built and this wait could not end. The player is tested for null first because it exists
    // only once the play information has come.
    std::shared_ptr<MovieDetailViewController> openPlaying(const std::string& attribute = "class") {
        auto screen = open(video(attribute, 5));
        // Until the first comment page has come, its loading overlay takes every tap on the page.
        runUntil([&] {
            return screen->player && screen->player->playbackState() == MPMoviePlaybackStatePlaying &&
                   viewModel->requestDataCommand->isEnabled();
        });
        return screen;
    }
    // Advancing by n seconds stands for n ticks of the page's one-second timers. It does not wait
    // for the server, so a request sent on a tick still needs runUntil or settle before its effect
    // is checked.
    void tick(int seconds = 1) { RunLoop::main().advance(std::chrono::seconds(seconds)); }
    // Counts what the server has received, whether or not the page has handled the reply. The
    // whole log counts, so in a loop over several pages the log has to be cleared, or a difference
    // taken, to speak of one page.
    size_t countOf(const std::string& operation) const {
        size_t count = 0;
        for (const auto& request : server.requests()) count += request.operation() == operation ? 1 : 0;
        return count;
    }
    // The requests are copied out in the order of the log, so index 0 is the earliest one and the
    // result stays valid when more arrive.
    std::vector<RecordedRequest> requestsOf(const std::string& operation) const {
        std::vector<RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.operation() == operation) found.push_back(request);
        return found;
    }
    // Replies already sent have been handled once a later request of the same engine is answered.
    void settle() {
        // An earlier comment request has to end first; if it reached the log after the count below
        // was taken, it would pass for the request sent here.
        runUntil([&] { return viewModel->requestDataCommand->isEnabled(); });
        size_t before = countOf("GetCommentList");
        // Asking for the first page again leaves the paging where a fresh page has it, so settle
        // can be called repeatedly in one test. It does add a GetCommentList request to the log
        // each time.
        viewModel->discussRequestModel->pageIndex = "1";
        viewModel->requestDataCommand->execute(Value(viewModel->discussRequestModel));
        // Both halves matter: the count rises when the server gets the request, but the command is
        // enabled again only when its answer has been dealt with.
        runUntil(
            [&] { return countOf("GetCommentList") > before && viewModel->requestDataCommand->isEnabled(); });
    }

    KAVOViewModelServicesPtr services = std::make_shared<KAVOViewModelServicesImpl>();
    std::shared_ptr<MovieDetailViewModel> viewModel;
    // The page is given this same object, not a copy, so what the page writes into its counters
    // can be read here.
    std::shared_ptr<ViewInteractiveModel> counters;
    std::shared_ptr<AppDelegate> delegate;
};

// The notice replaces playback altogether: the video lookup is not even sent, and neither player
// nor display timer exists. Zero and -1 both count as used up, an unknown count does not, and a
// channel video plays even with 0 left because the limit concerns class videos.
TEST_F(MovieDetailScreenTest, AClassVideoWithoutViewsLeftShowsTheNoticeWhileOthersPlay) {
    struct Case {
        const char* name;
        const char* attribute;
        std::optional<int64_t> left;
        bool notice;
    } cases[] = {
        {"class, none left", "class", 0, true},
        {"class, below none", "class", -1, true},
        {"class, count unknown", "class", std::nullopt, false},
        {"class, some left", "class", 2, false},
        {"channel, none left", "subscription", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        auto screen = open(video(c.attribute, c.left));
        // With the notice no player ever comes, so the comment request alone ends the wait. The
        // exact count of 1 relies on the log having been cleared for this case.
        runUntil([&] { return countOf("GetCommentList") == 1 && (c.notice || screen->player != nullptr); });
        std::string shown = ScreenInspector::describeScreen();
        EXPECT_EQ(shown.find("观看次数已用尽") != std::string::npos, c.notice) << shown;
        EXPECT_EQ(screen->player == nullptr, c.notice);
        EXPECT_EQ(countOf("GetVideoDetailInfoByVideoId"), c.notice ? 0u : 1u);
        EXPECT_EQ(screen->hasDisplayTimer(), !c.notice);
    }
}

// For class videos the remaining views are capped in the text: 5 and 4 both read as 3+, 2 reads as
// 2, and -4 is raised to 0. A channel video shows its 18 views instead, and it alone gets the
// favourite count, the favourite button and the button in the navigation bar.
TEST_F(MovieDetailScreenTest, TheDetailsShowRemainingViewsOrViewsAndTheCountsByItemKind) {
    struct Case {
        const char* attribute;
        std::optional<int64_t> left;
        const char* views;
        const char* counts;
        bool favouriteButton;
    } cases[] = {
        {"class", 5, "剩余观看3+次", "赞 3", false}, {"class", 4, "剩余观看3+次", "赞 3", false},
        {"class", 2, "剩余观看2次", "赞 3", false},  {"class", 0, "剩余观看0次", "赞 3", false},
        {"class", -4, "剩余观看0次", "赞 3", false}, {"subscription", 0, "18次观看", "收藏 2  赞 3", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.attribute) + " " + c.views);
        auto screen = open(video(c.attribute, c.left));
        runUntil([&] { return viewModel->requestDataCommand->isEnabled() && countOf("GetCommentList") > 0; });
        EXPECT_EQ(screen->viewAcountLabel->text(), c.views);
        EXPECT_EQ(screen->rightLabel->text(), c.counts);
        EXPECT_EQ(screen->collectButton->isHidden(), !c.favouriteButton);
        EXPECT_EQ(screen->commentAcountLabel->text(), "0");
        EXPECT_FALSE(screen->noCommentView->isHidden());
        EXPECT_NE(ScreenInspector::describeScreen().find("暂无评论"), std::string::npos);
        EXPECT_EQ(screen->navigationItem()->rightBarButtonItem() != nullptr, c.favouriteButton);
    }
}

// A failed post must lose nothing: the typed text stays, the bar stays open and the comment
// counter does not move. The last part posts once more with an accepting reply, where the opposite
// holds and the bar closes with its field emptied.
TEST_F(MovieDetailScreenTest, ACommentTheSchoolDidNotTakeStaysInTheBarAndTheFailureIsTold) {
    for (const FailedPost& c : failedPosts()) {
        SCOPED_TRACE(c.name);
        // Without the reset, the message of the case before would satisfy the wait for a non-empty
        // message and be compared with this case's text.
        KAVOHudUtils::shareInstance().reset();
        server.reply("/Index", "AddComment", c.reply);
        auto screen = open(video("subscription", std::nullopt));
        runUntil([&] { return viewModel->requestDataCommand->isEnabled() && countOf("GetCommentList") > 0; });
        screen->horizontalView->commentButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
        UITextField& field = *screen->commentTextView->textField;
        field.typeText("离线评论");
        field.pressReturn();
        runUntil([&] { return !shownMessage().empty(); });
        EXPECT_EQ(shownMessage(), c.message);
        EXPECT_EQ(field.text(), "离线评论");
        EXPECT_FALSE(screen->commentTextView->isHidden());
        EXPECT_EQ(counters->commentCount.value_or(0), 0);
    }

    server.reply("/Index", "AddComment",
                 ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", 77}}));
    KAVOHudUtils::shareInstance().reset();
    auto screen = open(video("subscription", std::nullopt));
    runUntil([&] { return viewModel->requestDataCommand->isEnabled() && countOf("GetCommentList") > 0; });
    screen->horizontalView->commentButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
    screen->commentTextView->textField->typeText("讲得好");
    screen->commentTextView->textField->pressReturn();
    // The bar closing is the sign that the school took the comment, as it stays open after the
    // failures above.
    runUntil([&] { return screen->commentTextView->isHidden(); });
    EXPECT_EQ(screen->commentTextView->textField->text(), "");
    EXPECT_EQ(shownMessage(), "");
    runUntil([&] { return viewModel->requestDataCommand->isEnabled(); });
}

// Only ticks spent playing count: 20 before the pause, none of the 30 during it, then 5 make 25
// and nothing is logged. The next one is the 26th and sends the request. The record timer ends
// with it, so 40 more ticks send no second one.
TEST_F(MovieDetailScreenTest, AClassVideoIsLoggedOnTheTwentySixthPlayingTickAndPausingHoldsTheCount) {
    auto screen = openPlaying();
    ASSERT_DOUBLE_EQ(screen->player->duration(), 100);
    tick(20);
    screen->playAction();
    ASSERT_EQ(screen->player->playbackState(), MPMoviePlaybackStatePaused);
    tick(30);
    screen->playAction();
    tick(5);
    // A count of zero proves nothing while a request may still be on its way, so settle lets a
    // later request be answered before the log is read.
    settle();
    EXPECT_EQ(countOf("AddViewHistory"), 0u);
    tick(1);
    runUntil([&] { return countOf("AddViewHistory") == 1; });
    EXPECT_FALSE(screen->hasRecordTimer());
    tick(40);
    settle();
    EXPECT_EQ(countOf("AddViewHistory"), 1u);
    EXPECT_EQ(requestsOf("AddViewHistory")[0].field("classVideoId"), "CV9");
}

// The 60 ticks run well past the 26 after which a class video is logged, so they would reveal a
// second log entry or one of the class kind. No record timer is needed, because opening the page
// is what sends the request.
TEST_F(MovieDetailScreenTest, AChannelVideoIsLoggedOnceWhenThePageOpens) {
    auto screen = openPlaying("subscription");
    tick(60);
    settle();
    EXPECT_EQ(countOf("AddSubScriberFileViewHistory"), 1u);
    EXPECT_EQ(countOf("AddViewHistory"), 0u);
    EXPECT_FALSE(screen->hasRecordTimer());
}

// Even 300 ticks of playing do not lead to a log entry when the length is 0, and the record timer
// is still there afterwards rather than having given up.
TEST_F(MovieDetailScreenTest, AVideoWhoseDurationStaysZeroIsNeverLogged) {
    playFor(0);
    auto screen = openPlaying();
    tick(300);
    settle();
    EXPECT_EQ(countOf("AddViewHistory"), 0u);
    EXPECT_TRUE(screen->hasRecordTimer());
}

// No time passes between opening and the second tap, and the two taps leave the bar visible. Nine
// ticks later it still shows, the tenth hides it, and another tap brings it back.
TEST_F(MovieDetailScreenTest, TheControlBarHidesOnTheTenthTickAfterTheLastTap) {
    auto screen = openPlaying();
    ASSERT_FALSE(screen->ctrlView->isHidden());
    screen->tapAction();
    screen->tapAction();
    tick(9);
    EXPECT_FALSE(screen->ctrlView->isHidden());
    tick(1);
    EXPECT_TRUE(screen->ctrlView->isHidden());
    screen->tapAction();
    EXPECT_FALSE(screen->ctrlView->isHidden());
    // Ten ticks of playing out of 100 seconds: hiding the bar neither stops the video nor leaves
    // its time label behind.
    EXPECT_EQ(screen->ctrlView->timeLabel->text(), "00:10/01:40");
}

// The cases run in order on one player, so what one leaves behind is the start of the next. That
// is why "ended" still expects the text 加载失败: the status view is hidden by then but keeps the
// words the error gave it. Likewise a stall leaves the button image at MoviePause. Reordering the
// cases changes the expected values.
TEST_F(MovieDetailScreenTest, PlayerNotificationsDriveTheStatusThePlayButtonAndTheTime) {
    auto screen = openPlaying();
    HostedVideoPlayer& player = *screen->player;
    struct Case {
        const char* name;
        std::function<void()> event;
        bool statusShown;
        std::string statusText;
        std::string playImage;
    } cases[] = {
        {"stalled", [&] { player.simulateLoadState(MPMovieLoadStateStalled); }, true, "正在加载中",
         "MoviePause"},
        {"play-through", [&] { player.simulateLoadState(MPMovieLoadStatePlaythroughOK); }, false,
         "正在加载中", "MoviePause"},
        {"interrupted", [&] { player.simulatePlaybackState(MPMoviePlaybackStateInterrupted); }, true,
         "正在加载中", "MoviePlay"},
        {"playing", [&] { player.simulatePlaybackState(MPMoviePlaybackStatePlaying); }, false, "正在加载中",
         "MoviePause"},
        {"paused", [&] { player.simulatePlaybackState(MPMoviePlaybackStatePaused); }, false, "正在加载中",
         "MoviePlay"},
        {"playback error", [&] { player.simulateFinish(MPMovieFinishReasonPlaybackError); }, true, "加载失败",
         "MoviePlay"},
        {"ended", [&] { player.simulateFinish(MPMovieFinishReasonPlaybackEnded); }, false, "加载失败",
         "MoviePlay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.event();
        EXPECT_EQ(screen->movieStatusView->isHidden(), !c.statusShown);
        EXPECT_EQ(screen->movieStatusView->textLabel->text(), c.statusText);
        EXPECT_EQ(screen->ctrlView->playBtn->currentImage()->name(), c.playImage);
    }
    // The clock was never moved in this test, so the position is still 0 whatever the
    // notifications said.
    EXPECT_EQ(screen->ctrlView->timeLabel->text(), "00:00/01:40");
}

// Two failures with two ways of telling: an answer with a status other than 0 gives a message made
// of the video id, the status and its text, while a server error turns the page's own status view
// to 加载失败.
TEST_F(MovieDetailScreenTest, PlayInformationFailuresShowOnThePage) {
    showMessages();
    server.reply(SchoolServices::kPlayInfoPath, "",
                 ScriptedReply::json(Value::Dictionary{{"status", 2}, {"statusinfo", "视频不存在"}}));
    auto refused = open(video("class", 5));
    runUntil([] { return shownMessage() == "cc-9 2:视频不存在"; });
    EXPECT_TRUE(refused->ctrlView->isHidden());
    EXPECT_FALSE(refused->hasRecordTimer());

    server.reply(SchoolServices::kPlayInfoPath, "", ScriptedReply::raw(500, "text/html", "down"));
    auto failed = open(video("class", 5));
    // The status view is checked for null before its label is read, because the wait starts before
    // the page is known to have built it.
    runUntil(
        [&] { return failed->movieStatusView && failed->movieStatusView->textLabel->text() == "加载失败"; });
    EXPECT_FALSE(failed->movieStatusView->isHidden());
}

// A status that fails Value's check is a missing one, never the 0 of a playable answer; a number
// shows as a missing one, text as it came.
TEST_F(MovieDetailScreenTest, AStatusPastAWholeNumberIsAMissingOne) {
    showMessages();
    // The third number is one more than the largest signed 64-bit integer, and the fourth is 2 to
    // the power 64, so neither fits. The last is a string of digits and not a number, so it is
    // shown unchanged.
    const std::pair<const char*, const char*> statuses[] = {
        {"1e308", "(null)"},
        {"-1e308", "(null)"},
        {"9223372036854775808", "(null)"},
        {"18446744073709551616", "(null)"},
        {R"("99999999999999999999")", "99999999999999999999"},
    };
    for (const auto& [json, shown] : statuses) {
        SCOPED_TRACE(json);
        KAVOHudUtils::shareInstance().reset();
        // A usable address is sent along on purpose: the status alone must keep the page from
        // playing. If an oversized number were taken as 0, this answer would start the video.
        server.reply(
            SchoolServices::kPlayInfoPath, "",
            ScriptedReply::json(Value::Dictionary{
                {"status", *parseJson(json)}, {"statusinfo", "视频不存在"}, {"url", server.url("/v.mp4")}}));
        auto refused = open(video("class", 5));
        runUntil([] { return !shownMessage().empty(); });
        EXPECT_EQ(shownMessage(), std::string("cc-9 ") + shown + ":视频不存在");
        EXPECT_TRUE(refused->ctrlView->isHidden());
        EXPECT_FALSE(refused->hasRecordTimer());
    }
}

// The page is told it is leaving before any reply has been waited for, so the lookup's answer
// meets a page on its way out. It must then build neither a player nor a timer, which nothing
// would stop later.
TEST_F(MovieDetailScreenTest, ALookupAnsweredAfterThePageBeganToLeaveBuildsNothing) {
    auto screen = open(video("class", 5));
    screen->viewWillDisappear(false);
    settle();
    // Waiting until the lookup was both received and dealt with makes the null player meaningful;
    // checked sooner, it would be null simply because no answer had come.
    runUntil([&] {
        return countOf("GetVideoDetailInfoByVideoId") == 1 &&
               viewModel->requestVideoDetailInfoCommand->isEnabled();
    });
    EXPECT_EQ(screen->player, nullptr);
    EXPECT_FALSE(screen->hasDisplayTimer());
}

// One button works both ways. Going in turns the device to landscape, hides the navigation bar,
// the table and the controls, and widens the picture to 568; coming out restores them with a
// picture height of 180. The button's image changes along with the state.
TEST_F(MovieDetailScreenTest, FullScreenTurnsTheDeviceAndBackShowsTheBarsAgain) {
    auto screen = openPlaying();
    auto navigation = screen->navigationController();
    screen->ctrlView->scareAction->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(UIDevice::currentDevice().orientation(), UIInterfaceOrientationLandscapeRight);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(screen->videoBgView->frame().size.width, 568);
    EXPECT_TRUE(screen->tableView->isHidden());
    EXPECT_TRUE(screen->ctrlView->isHidden());
    EXPECT_EQ(screen->ctrlView->scareAction->currentImage()->name(), "moviesuoxiao");

    // Entering full screen hid the controls, so a tap on the picture brings them back before the
    // button is used again.
    screen->tapAction();
    screen->ctrlView->scareAction->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(UIDevice::currentDevice().orientation(), UIInterfaceOrientationPortrait);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_FALSE(screen->commentTextView->isHidden());
    EXPECT_FALSE(screen->ctrlView->isHidden());
    EXPECT_EQ(screen->videoBgView->frame().size.height, 180);
    EXPECT_EQ(screen->ctrlView->scareAction->currentImage()->name(), "Movieall");
}

// The pop gesture and the chat's alert sound are settings outside the page, so the page has to
// give them back when it leaves, or the screens after it would go without them.
TEST_F(MovieDetailScreenTest, WhileShownTheBackSwipeAndAlertSoundAreOffAndLeavingStopsEverything) {
    auto screen = openPlaying();
    auto navigation = screen->navigationController();
    EXPECT_FALSE(navigation->isFullscreenPopGestureEnabled());
    EXPECT_TRUE(ChatClient::shared().disableMessageAlertSound());

    // The page stays in the stack beneath the new controller, so it is the disappearing, not the
    // destruction, that must stop the player and both timers.
    navigation->pushViewController(std::make_shared<UIViewController>(), false);
    EXPECT_TRUE(navigation->isFullscreenPopGestureEnabled());
    EXPECT_FALSE(ChatClient::shared().disableMessageAlertSound());
    EXPECT_EQ(screen->player->playbackState(), MPMoviePlaybackStateStopped);
    EXPECT_FALSE(screen->hasDisplayTimer());
    EXPECT_FALSE(screen->hasRecordTimer());
}

// The video plays 20 seconds, stands still for the 30 of the pause and resumes at 20; five more
// give 00:25. The buttons are tapped through the screen here, which is why the control bar has to
// be visible before each tap.
TEST_F(MovieDetailScreenTest, ThePlayButtonResumesWhereThePauseLeftTheVideo) {
    auto screen = openPlaying();
    // The control bar hides itself after a while; a tap on the picture brings it back.
    auto showBar = [&] {
        if (screen->ctrlView->isHidden()) screen->tapAction();
    };
    tick(20);
    showBar();
    ASSERT_TRUE(ScreenInspector::tap(screen->ctrlView->playBtn));
    ASSERT_EQ(screen->player->playbackState(), MPMoviePlaybackStatePaused);
    tick(30);
    showBar();
    ASSERT_TRUE(ScreenInspector::tap(screen->ctrlView->playBtn));
    EXPECT_EQ(screen->player->playbackState(), MPMoviePlaybackStatePlaying);
    EXPECT_DOUBLE_EQ(screen->player->currentPlaybackTime(), 20);
    tick(5);
    showBar();
    EXPECT_EQ(screen->ctrlView->timeLabel->text(), "00:25/01:40");
}

// The jump replaces the 5 seconds already played: the position becomes 60, and two ticks later
// player, slider and label agree on 62, shown as 01:02.
TEST_F(MovieDetailScreenTest, SlidingTheProgressMovesThePlaybackThereAndItPlaysOnFromThere) {
    auto screen = openPlaying();
    tick(5);
    ASSERT_TRUE(ScreenInspector::slide("slider", 60));
    EXPECT_DOUBLE_EQ(screen->player->currentPlaybackTime(), 60);
    tick(2);
    EXPECT_DOUBLE_EQ(screen->player->currentPlaybackTime(), 62);
    EXPECT_FLOAT_EQ(screen->ctrlView->progressSlider->value(), 62);
    EXPECT_EQ(screen->ctrlView->timeLabel->text(), "01:02/01:40");
}

// A length that is no number the clock can time is a missing one: the slider spans nothing, as it
// does before a length is known, and the video plays on.
TEST_F(MovieDetailScreenTest, ALengthThatIsNoTimeLeavesTheSliderSpanningNothing) {
    // A new page is opened for each number, and openPlaying returns only once the video plays, so
    // a length that stopped playback would already fail there.
    for (const HostileNumber& hostile : hostileNumbers()) {
        SCOPED_TRACE(hostile.json);
        server.reply(SchoolServices::kPlayInfoPath, "",
                     hostileReply(ScriptedReply::json(Value::Dictionary{{"status", 0},
                                                                        {"statusinfo", ""},
                                                                        {"url", server.url("/v.mp4")},
                                                                        {"duration", hostile.mark()}})));
        auto screen = openPlaying();
        tick(3);
        EXPECT_EQ(screen->player->duration(), 0);
        EXPECT_EQ(screen->player->playbackState(), MPMoviePlaybackStatePlaying);
        ScreenDescription slider;
        screen->ctrlView->progressSlider->describeTree(slider);
        // After three ticks the slider still has value 0 in a range from 0 to 0: without a length,
        // the position does not move it either.
        EXPECT_EQ(slider.text(), "slider 0 of 0–0\n");
    }
}

// A channel video is used because the favourite button is hidden for class videos and could not be
// tapped.
TEST_F(MovieDetailScreenTest, TheFavouriteAndPraiseButtonsEachSendTheirOwnRequest) {
    for (const char* operation : {"AddFileStore", "AddPraise"})
        server.reply("/Index", operation, ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Data", Value()}}));
    auto screen = openPlaying("subscription");
    struct Case {
        std::shared_ptr<UIButton> button;
        std::string operation;
    };
    for (const Case& c : {Case{screen->collectButton, "AddFileStore"}, Case{screen->horizontalView->clickButton, "AddPraise"}}) {
        SCOPED_TRACE(c.operation);
        // Counting both operations together lets the wait end even if a button sends the other
        // one's request; the check of its own count then fails, instead of the wait running on.
        auto sent = [&] { return countOf("AddFileStore") + countOf("AddPraise"); };
        size_t before = sent();
        size_t ownBefore = countOf(c.operation);
        ASSERT_TRUE(ScreenInspector::tap(c.button));
        runUntil([&] { return sent() > before; });
        EXPECT_EQ(countOf(c.operation), ownBefore + 1);
    }
}

}  // namespace

namespace {

// Full screen takes the keyboard down, which would cover the video's controls; back in portrait the
// bar comes back with its text and the keyboard, and lands where it stood, not off the screen.
TEST_F(MovieDetailScreenTest, TheCommentBarComesBackFromFullScreenWithItsTextAndTheKeyboard) {
    auto screen = openPlaying();
    ASSERT_TRUE(ScreenInspector::tap(screen->horizontalView->commentButton));
    ASSERT_TRUE(ScreenInspector::typeText(screen->commentTextView->textField, "abc"));
    tick();
    // Taken after a tick, with the keyboard up and the text typed, this is the place the bar must
    // return to after full screen.
    CGRect lifted = screen->commentTextView->frame();
    int keyboardShows = 0;
    // The observer is added after the keyboard first came up, so the count starts at 0 and a rise
    // before the check below can come only from the turn to full screen.
    auto shows = NotificationCenter::defaultCenter().addObserver(
        UIKeyboardWillShowNotification, nullptr, [&keyboardShows](const Notification&) { ++keyboardShows; });

    ASSERT_TRUE(ScreenInspector::tap(screen->ctrlView->scareAction));
    tick();
    EXPECT_EQ(keyboardShows, 0) << "the keyboard goes down; it does not turn with the screen first";
    std::string fullScreen = ScreenInspector::describeScreen();
    EXPECT_EQ(fullScreen.find("field"), std::string::npos) << fullScreen;
    EXPECT_EQ(UIKeyboard::window(), nullptr);
    // The picture appears on the described screen under its address, so tapping that text taps the
    // video. It brings back the controls, which full screen hides, so that the button can be
    // tapped again.
    ASSERT_TRUE(ScreenInspector::tapText(server.url("/v.mp4")));
    ASSERT_TRUE(ScreenInspector::tap(screen->ctrlView->scareAction));
    tick();

    EXPECT_EQ(UIDevice::currentDevice().orientation(), UIInterfaceOrientationPortrait);
    EXPECT_FALSE(screen->commentTextView->isHidden());
    EXPECT_EQ(screen->commentTextView->frame(), lifted);
    EXPECT_NE(UIKeyboard::window(), nullptr);
    std::string shown = ScreenInspector::describeScreen();
    EXPECT_NE(shown.find("field \"abc\" editing"), std::string::npos) << shown;
    EXPECT_NE(shown.find("keyboard"), std::string::npos) << shown;
}

// Dragging the table takes the keyboard down, and the second tap follows without a tick in
// between. The tick comes afterwards, so anything the first dismissal left to finish runs while
// the new comment is being written, and it must not hide the bar or take the focus.
TEST_F(MovieDetailScreenTest, ACommentBegunAgainWhileTheKeyboardGoesDownKeepsItsBar) {
    auto screen = openPlaying();
    ASSERT_TRUE(ScreenInspector::tap(screen->horizontalView->commentButton));
    ASSERT_TRUE(screen->tableView->dragTo({0, 10}));
    ASSERT_EQ(UIKeyboard::window(), nullptr);
    ASSERT_TRUE(ScreenInspector::tap(screen->horizontalView->commentButton));
    tick();

    EXPECT_FALSE(screen->commentTextView->isHidden());
    EXPECT_TRUE(screen->commentTextView->textField->isFirstResponder());
    EXPECT_NE(UIKeyboard::window(), nullptr);
}

}  // namespace
