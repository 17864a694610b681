/*
 * Runs the video list inside the app's navigation over scripted course replies, checking its rows,
 * its filter menu and what travels to and from a video's page. A test scripts the replies first,
 * then open signs in if needed, builds the screen and waits for the first load. openAndReturn goes
 * to a row's page and back, handing the test the counters object that list and page share. What
 * was changed in it is then looked for in the list's rows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Controllers/Movie/MovieListViewController.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/ViewInteractiveModel.h"
#include "Platform/PullToRefresh/ScrollViewRefresh.h"
#include "Platform/UIKit/ListActions.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UINavigationController.h"
#include "View-Models/Movie/MovieDetailViewModel.h"
#include "View-Models/MovieListFixture.h"
#include "demo-school/SchoolServices.h"

namespace {

// The video list screen in the app's navigation, over a course service answering from a script.
class MovieListScreenTest : public MovieListFixture {
protected:
    // Signing in comes before the app delegate and the view model are created, so both start with
    // the right account. Calling it again in a test replaces app and screen with new ones.
    void open(const AccountKind& account = {}) {
        if (account.type != kind.type) signInAs(account);
        app = installDelegate(nullptr);
        screen = std::make_shared<MovieListViewController>(create<MovieViewModel>(app->services));
        navigation()->setViewControllers({screen}, false);
        // The first request has to be seen before settling, since settle would find idle commands
        // and return at once if loading had not begun. An account of type 5 asks for the followed
        // files, the others for the stamped video list.
        runUntil([&] {
            return requestsOf(account.type == 5 ? SchoolServices::kSubscribedFiles : kVideoStamped).size() >=
                   1;
        });
        settle();
    }

    std::shared_ptr<UINavigationController> navigation() const {
        return app->navigationControllerStack->topNavigationController();
    }
    MovieViewModel& list() const { return *screen->movieViewModel(); }

    // Until no list request runs, the menu's subjects included, and the loop has drawn what it left.
    void settle() {
        runUntil([&] {
            return !executing(*list().requestDataCommand) && !executing(*list().requestSubjectDataCommand) &&
                   !executing(*list().requestSubjectCommand);
        });
        save([](Context&) {});
        RunLoop::main().runOnce();
    }
    // Reads the command's present state: take(1) ends the subscription after the first value,
    // which has to arrive during the subscribe call because it is written to a local variable. If
    // none arrives, the answer is false.
    static bool executing(Command& command) {
        bool value = false;
        command.executing().take(1).subscribeNext([&](bool executing) { value = executing; });
        return value;
    }
    void answerChannelVideos(const Value& files) {
        server.reply("/Subscrib", SchoolServices::kSubscribedFiles,
                     ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Data", files}}));
    }
    // The list puts one row in each section, so the section number is the row's position. The list
    // must be loaded, and a section past its end throws.
    Value item(int section) const { return list().dataSource.get()->at(section).at(0); }

    // Opens the row's video page, lets `whileOpen` change things, and comes back.
    std::shared_ptr<MovieDetailViewModel> openAndReturn(
        int section, const std::function<void(ViewInteractiveModel&)>& whileOpen) {
        // The changes made by `whileOpen` reach the rows only on the way back, so check them after
        // this returns. The result is null when the pushed controller is not a video page, which
        // callers have to test before using it.
        EXPECT_TRUE(ScreenInspector::pickRow(NSIndexPath::indexPathForRow(0, section)));
        EXPECT_EQ(navigation()->topViewController(), screen) << "the page is pushed on a later turn";
        runUntil([&] { return navigation()->topViewController() != screen; });
        auto top = std::dynamic_pointer_cast<KAVOViewController>(navigation()->topViewController());
        auto page = top ? std::dynamic_pointer_cast<MovieDetailViewModel>(top->viewModel()) : nullptr;
        whileOpen(*screen->interactiveModel);
        navigation()->popViewControllerAnimated(false);
        runUntil([&] { return navigation()->topViewController() == screen; });
        return page;
    }

    std::shared_ptr<AppDelegate> app;
    std::shared_ptr<MovieListViewController> screen;
};

}  // namespace

// Twelve rows are stored, counting down from 100, and the first ten appear before any request. The
// refresh then brings ten from 101 down. The second half signs in as a guest of type 5, who gets
// no filter button but the view offering to bind or follow.
TEST_F(MovieListScreenTest, ABoundAccountSeesStoredRowsFirstAndAnUnboundOneIsOfferedBindingOrFollowing) {
    storeVideoGenerations("", "S0");
    storeVideos(range(100, 12), "S0");
    answerVideoPages({videoRows(range(101, 10))});
    // Holding back one video's detail keeps the load running, which gives the test time to see the
    // filter button disabled. For the same reason open is not used here: it settles, and would
    // wait for a load that ends only after the release below.
    holdDetail(videoId(101));
    app = installDelegate(nullptr);
    screen = std::make_shared<MovieListViewController>(create<MovieViewModel>(app->services));
    EXPECT_EQ(shownVideos(list()), range(100, 10)) << "stored rows before anything is asked";
    navigation()->setViewControllers({screen}, false);
    runUntil([&] { return requestsOf(kVideoStamped).size() == 1; });
    EXPECT_EQ(requestsOf(kVideoStamped)[0].field("pageindex"), "1") << "the header refreshes by itself";
    auto right = screen->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(right && right->title() == "筛选");
    EXPECT_FALSE(right->isEnabled()) << "no menu while the list loads";
    release.set_value();
    settle();
    EXPECT_TRUE(right->isEnabled());
    EXPECT_EQ(shownVideos(list()), range(101, 10));
    EXPECT_EQ(screen->tableView()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).size.height,
              154);

    answerChannelVideos(Value::Array{});
    open({5, 0, "GUEST"});
    EXPECT_FALSE(screen->navigationItem()->rightBarButtonItem());
    EXPECT_FALSE(screen->increaseView->isHidden());
    EXPECT_EQ(screen->increaseView->layoutName(), "IncreasedAll");
    EXPECT_TRUE(screen->backgroundView->isHidden());
}

TEST_F(MovieListScreenTest,
       TheMenuOffersAllEachSubjectOnceAndSubscriptionsLastAndAChoiceEmptyingTheListSaysSo) {
    // The repeated 数学 is deliberate: the menu must list it once, at its first place, between 全部
    // and 订阅.
    server.reply(
        "/Index", SchoolServices::kSubjects,
        ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Data", Value::Array{"数学", "物理", "数学"}}}));
    answerVideoPages({Value::Array{}});
    answerChannelVideos(Value::Array{});
    open();
    EXPECT_FALSE(screen->increaseView->isHidden()) << "nothing chosen yet: the notice";

    screen->showMaskView();
    ASSERT_TRUE(screen->popView);
    std::vector<std::string> titles;
    for (const auto& entry : screen->popView->items) titles.push_back(entry->title());
    EXPECT_EQ(titles, (std::vector<std::string>{"全部", "数学", "物理", "订阅"}));
    screen->showMaskView();
    EXPECT_FALSE(screen->popView) << "a second tap closes the menu";

    screen->showMaskView();
    // The last entry is 订阅, as the titles above confirm. An empty answer to a choice shows the
    // plain 暂无内容 background, whereas an empty list with nothing chosen shows the notice.
    screen->popView->items.back()->selectBlock();
    runUntil([&] { return requestsOf(SchoolServices::kSubscribedFiles).size() == 1; });
    settle();
    EXPECT_TRUE(screen->increaseView->isHidden());
    EXPECT_FALSE(screen->backgroundView->isHidden());
    EXPECT_EQ(screen->backgroundView->bacgroundLabel->text(), "暂无内容");
}

// First the counters return to the row that was opened; then a refresh replaces the rows while the
// page is open, and the counters must be dropped, not written to whatever row now stands in that
// place.
TEST_F(MovieListScreenTest, ATappedRowOpensItsVideoPageAndTheCountersComeBackOnlyIntoTheRowThatStillHoldsIt) {
    answerVideoPages({videoRows(range(100, 3))});
    open();

    std::shared_ptr<UIImage> rowPicture;
    // Section 1 of the list 100, 99, 98 is video 99. The picture is fetched from the visible cell
    // while the page is open, to compare it with the one the page was given.
    auto page = openAndReturn(1, [&](ViewInteractiveModel& counters) {
        auto row = std::dynamic_pointer_cast<ListUniversalTableViewCell>(
            screen->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)));
        if (row) rowPicture = row->headImgView->image();
        counters.praisedCount = 9;
        counters.viewCount = 19;
        counters.limitViewCount = 4;
        counters.commentCount = std::nullopt;
    });
    ASSERT_TRUE(page && page->movieDetailModel);
    EXPECT_EQ(page->movieDetailModel->videoId, videoId(99));
    ASSERT_TRUE(rowPicture);
    EXPECT_EQ(page->resourceImage, rowPicture) << "the row's picture goes with the video";
    // The page got the row's count of 3 on opening; the 4 set in the shared counters later goes to
    // the row and leaves the page's own model alone.
    EXPECT_EQ(page->movieDetailModel->lessViewCount, 3);
    EXPECT_EQ(page->interactiveModel, screen->interactiveModel);
    auto opened = item(1).objectAs<MovieListModel>();
    EXPECT_EQ(opened->praisedCount, 9);
    EXPECT_EQ(opened->viewCount, 19);
    EXPECT_EQ(opened->limitViewCount, 4);
    EXPECT_FALSE(opened->commentedCount) << "copied even when unset";
    EXPECT_FALSE(opened->isView) << "the page never marked it viewed";
    // The remembered position is cleared after the return, so a later appearance of the list has
    // no row to write the counters to.
    EXPECT_FALSE(screen->currentIndexPath);

    // A refresh republishes the list while the page is open: its rows are other objects now.
    answerVideoPages({videoRows(range(103, 3))});
    // Video 100 is opened from section 0, and the refresh puts 103 there. The request count of 2
    // includes the one made by open. As 100 is no longer among 103, 102 and 101, the value 42 may
    // turn up in none of them.
    openAndReturn(0, [&](ViewInteractiveModel& counters) {
        refreshHeader(*screen->tableView())->beginRefreshing();
        runUntil([&] { return requestsOf(kVideoStamped).size() == 2; });
        settle();
        counters.praisedCount = 42;
        counters.isRead = 1;
    });
    ASSERT_EQ(shownVideos(list()), range(103, 3));
    for (int section = 0; section < 3; ++section)
        EXPECT_NE(item(section).objectAs<MovieListModel>()->praisedCount, 42);
}

// A followed file has no class, so the page's model is filled from other fields: FileId 41 becomes
// the video id, SubScriberFileId 2041 the class video id, and the channel's name stands in for the
// class name. The class code and file id stay empty.
TEST_F(MovieListScreenTest, AChannelVideoOpensAsASubscriptionWithoutAClass) {
    answerVideoPages({videoRows(range(100, 3))});
    answerChannelVideos(Value::Array{Value::Dictionary{{"FileId", 41},
                                                       {"FileName", "受力分析专题"},
                                                       {"FileType", 2},
                                                       {"SubScriberFileId", 2041},
                                                       {"Name", "物理名师订阅号"}}});
    open();
    screen->selectSubject("订阅");
    runUntil([&] { return requestsOf(SchoolServices::kSubscribedFiles).size() == 1; });
    settle();
    ASSERT_TRUE(item(0).objectAs<DataWithNoBindModel>());

    // Marking the counters as read sets isView to 1 on the row after the return; a page that
    // leaves isRead alone, as in the test before, leaves the row unviewed.
    auto page = openAndReturn(0, [](ViewInteractiveModel& counters) { counters.isRead = 1; });
    ASSERT_TRUE(page && page->movieDetailModel);
    EXPECT_TRUE(page->resourceImage) << "a shared channel video has its picture";
    const MovieDetailModel& video = *page->movieDetailModel;
    EXPECT_EQ(video.videoId, "41");
    EXPECT_EQ(video.classVideoId, "2041");
    EXPECT_EQ(video.attribute, "subscription");
    EXPECT_EQ(video.itemClassName, "物理名师订阅号");
    EXPECT_EQ(video.classCode, "");
    EXPECT_EQ(video.fileId, "");
    EXPECT_EQ(item(0).objectAs<DataWithNoBindModel>()->isView, 1);
}
