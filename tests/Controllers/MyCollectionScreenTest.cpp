/*
 * Checks the favourites screen: which page each kind of favourite opens, how a favourite leaves
 * the list, and how counters changed on an opened page get back into its row. Tests script the
 * school's pages, show the screen and wait for its commands to settle, then tap, swipe or scroll.
 * The screen and the opened page share an interactive model; on return its values are copied into
 * the row, or the row is dropped if the favourite is no longer stored. Later pages are loaded by
 * scrolling to the end, and must fit with rows already removed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Controllers/MyCollection/MyCollectionViewController.h"
#include "Models/Items/MovieDetailModel.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "View-Models/Data/DataDetailViewModel.h"
#include "View-Models/Movie/AudioViewModel.h"
#include "View-Models/Movie/MovieDetailViewModel.h"
#include "View-Models/MyCollectionFixture.h"
#include "View-Models/Testing/ExamReportViewModel.h"
#include "support/ValuePrinting.h"

namespace {

// The favourites screen in the app's navigation.
class MyCollectionScreenTest : public MyCollectionFixture {
protected:
    // The second scripted page always holds favourites 7 and 8, so a test that scrolls on can tell
    // new rows from those it passed in. Each call builds a new screen and view model.
    void open(const Value& firstPage) {
        answerPages({courseReply(firstPage), courseReply(favourites(7, 8))});
        screen = std::make_shared<MyCollectionViewController>(create<MyCollectionViewModel>(app->services));
        show(screen);
        settle();
    }
    MyCollectionViewModel& list() const { return *screen->collectionViewModel(); }
    // Hands over the collect command as well as the load, so that checks do not run while either
    // is still working.
    void settle() {
        PageOpeningFixture::settle({list().requestDataCommand.get(), list().collectCommand.get()});
    }
    std::shared_ptr<KAVOViewModel> openRow(int section) {
        return PageOpeningFixture::openRow(screen, section);
    }
    void comeBack() { comeBackTo(screen); }
    // Each favourite has a section of its own. The row is looked up anew on each call, so after a
    // removal the same index gives the next favourite.
    std::shared_ptr<MyFileStore> row(int section) const {
        return list().dataSource.get()->at(section).at(0).objectAs<MyFileStore>();
    }

    // Set by open() or by the test itself; the helpers above need it.
    std::shared_ptr<MyCollectionViewController> screen;
};

}  // namespace

// The first rule that matches decides: tests, then videos, then exactly "mp3" or "wma", then
// documents; every page gets the file's address and the class name, or the channel's.
TEST_F(MyCollectionScreenTest, AFavouriteOpensByTheFirstRuleThatMatches) {
    // Type 2 with the extension "mp3" fits both the video and the audio rule, so the movie page
    // proves that the video rule comes first. The class name is empty to make the channel's name
    // step in.
    Value::Dictionary channelVideo = favourite(1, 2, "mp3");
    channelVideo["Attribute"] = "subscription";
    channelVideo["ClassName"] = "";
    channelVideo["SubscribedName"] = "物理名师订阅号";
    channelVideo["SubscriberCode"] = "SUB01";
    channelVideo["SubscribedFileId"] = 8101;
    channelVideo["VideoId"] = "v-1";
    open(Value::Array{channelVideo, favourite(2, 1, "mp3"), favourite(3, 1, "wma"), favourite(4, 1, "MP3"),
                      favourite(5, 1, "pdf")});

    auto video = std::dynamic_pointer_cast<MovieDetailViewModel>(openRow(0));
    ASSERT_TRUE(video);
    auto movie = video->params()["movieDetailModel"].objectAs<MovieDetailModel>();
    ASSERT_TRUE(movie);
    EXPECT_EQ(video->from, "subscription");
    EXPECT_EQ(video->videoId, "cc-1") << "the row's play id";
    EXPECT_EQ(video->itemClassName, "物理名师订阅号");
    EXPECT_EQ(movie->videoId, "1");
    // VideoId goes into the player address, while the page's own videoId is the play id and
    // classVideoId is SubscribedFileId: three ids that must not be mixed up.
    EXPECT_EQ(movie->videoUrl, server.url("/videov.php?do=playerCode&playerType=CC&vid=v-1"));
    EXPECT_EQ(movie->classVideoId, "8101");
    EXPECT_EQ(movie->praisedCount, 2);
    EXPECT_FALSE(movie->lessViewCount) << "favourites carry no view limit";
    comeBack();

    struct Case {
        int section;
        bool audio;
        std::string file;
    };
    for (const Case& c : std::vector<Case>{
             {1, true, "f2.mp3"}, {2, true, "f3.wma"}, {3, false, "f4.MP3"}, {4, false, "f5.pdf"}}) {
        SCOPED_TRACE(c.file);
        auto page = openRow(c.section);
        std::string expected = server.url("/Resources/files/class/C1601/" + c.file);
        if (c.audio) {
            auto audio = std::dynamic_pointer_cast<AudioViewModel>(page);
            ASSERT_TRUE(audio);
            EXPECT_EQ(audio->resourceUrl, expected);
            // File ids start at 1 and sections at 0, so section 1 holds file 2.
            EXPECT_EQ(audio->resourceId, c.section + 1);
            EXPECT_EQ(audio->itemClassName, "高一数学提高班");
            EXPECT_EQ(audio->title.get(), "收藏" + std::to_string(c.section + 1));
        } else {
            auto document = std::dynamic_pointer_cast<DataDetailViewModel>(page);
            ASSERT_TRUE(document);
            EXPECT_EQ(document->resourceUrl, expected);
            EXPECT_EQ(document->resourcePreviewUrl,
                      server.url("/resource/previewUrl/" + std::to_string(c.section + 1)));
            EXPECT_EQ(document->attribute, "class");
        }
        comeBack();
    }
}

TEST_F(MyCollectionScreenTest, ASwipeTakesTheRowAwayOnlyWhenTheSchoolRemovedTheFavourite) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        Value::Array namesAfter;
        size_t removed;
    };
    // The zero state in the second reply marks a refusal, and the third case gives no usable
    // answer. In both the row must stay, and deleteArr must stay empty.
    const std::vector<Case> cases = {
        {"removed", courseReply(Value()), {"收藏1", "收藏3"}, 1},
        {"refused", courseReply(Value(), 0, "收藏不存在"), {"收藏1", "收藏2", "收藏3"}, 0},
        {"no answer", broken(), {"收藏1", "收藏2", "收藏3"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.reply("/Index", "DeleteFileStore", c.reply);
        open(favourites(1, 3));
        ASSERT_TRUE(ScreenInspector::swipeRowShowing("收藏2"));
        ASSERT_TRUE(ScreenInspector::tapText("删除"));
        // Requests pile up over the cases, but open() has just loaded the list again, so a
        // deletion at the end of the record belongs to this case.
        runUntil([&] {
            return !requestsTo("/Index").empty() &&
                   requestsTo("/Index").back().operation() == "DeleteFileStore";
        });
        settle();

        EXPECT_EQ(namesOf(list()), c.namesAfter);
        EXPECT_EQ(list().deleteArr.size(), c.removed);
        // Read after settling, so the checks below also fail if another /Index request follows the
        // removal.
        auto removal = requestsTo("/Index").back();
        EXPECT_EQ(removal.field("id"), "2");
        EXPECT_EQ(removal.field("filetype"), "1");
        EXPECT_EQ(removal.field("attribute"), "class");
        EXPECT_EQ(removal.field("userid"), kUserId);
    }
}

TEST_F(MyCollectionScreenTest, ComingBackCopiesTheCountersOrDropsAFavouriteRemovedOnTheOpenedPage) {
    open(favourites(1, 3));
    openRow(0);
    // Written as the opened page would do it: commentCount ends up in the row's commentedCount,
    // and isRead in its isView.
    screen->interactiveModel->commentCount = 5;
    screen->interactiveModel->isRead = 1;
    comeBack();
    EXPECT_EQ(row(0)->commentedCount, 5);
    EXPECT_EQ(row(0)->isView, 1);

    openRow(1);
    // Zero means the favourite was taken back on its page, so coming back drops the row instead of
    // updating it.
    screen->interactiveModel->hasStored = 0;
    comeBack();
    EXPECT_EQ(namesOf(list()), (Value::Array{"收藏1", "收藏3"}));

    // The school still lists it on the first page, which a later page does not bring back.
    ASSERT_TRUE(ScreenInspector::scrollToEnd());
    // Two rows are left and the second page brings two more; favourite 2 must not be among them.
    runUntil([&] { return namesOf(list()).size() == 4; });
    EXPECT_EQ(namesOf(list()), (Value::Array{"收藏1", "收藏3", "收藏7", "收藏8"}));
}

// The school drops removed favourites from its pages, so those after them move up into the page
// already shown; pushing past the end still shows every one it keeps.
TEST_F(MyCollectionScreenTest, FavouritesRemovedBySwipeOrOnTheirPageLeaveNoKeptOneUnseen) {
    // The first page shows ten of the twelve, so the swipe leaves nine rows and the removal on the
    // page eight.
    keepFavourites(1, 12);
    screen = std::make_shared<MyCollectionViewController>(create<MyCollectionViewModel>(app->services));
    show(screen);
    settle();
    ASSERT_TRUE(ScreenInspector::swipeRowShowing("收藏2"));
    ASSERT_TRUE(ScreenInspector::tapText("删除"));
    runUntil([&] { return namesOf(list()).size() == 9; });
    settle();
    // Removed on the page it opened: the school forgets it as the page asked.
    openRow(4);
    // With 2 gone, the rows are 1, 3, 4, 5, 6 and so on, so row 4 is favourite 6. Its id is read
    // before comeBack(), which takes the row away.
    screen->interactiveModel->hasStored = 0;
    schoolForgets(row(4)->fileId.value_or(""));
    comeBack();
    ASSERT_EQ(namesOf(list()).size(), 8u);

    ASSERT_TRUE(ScreenInspector::scrollToEnd());
    // The school now keeps ten, so 11 and 12 have moved up into its first page. Asking just for
    // the second page would miss them; the eight rows must still grow to ten.
    runUntil([&] { return namesOf(list()).size() == 10; });
    settle();
    EXPECT_EQ(namesOf(list()), namesFrom(1, 12, {2, 6}));
}

TEST_F(MyCollectionScreenTest, CountersGoBackOnlyIntoTheRowThatStillHoldsTheOpenedFavourite) {
    open(favourites(1, 2));
    openRow(1);
    // Both changes would be visible if they were applied: the row would vanish, or its comment
    // count would turn from 1 to 9.
    screen->interactiveModel->hasStored = 0;
    screen->interactiveModel->commentCount = 9;
    // While the page is open a refresh replaces the rows.
    load(list(), "1");
    comeBack();
    // The new second row has the same name as the opened one but is a different object, so it is
    // neither dropped nor updated.
    EXPECT_EQ(namesOf(list()), (Value::Array{"收藏1", "收藏2"}));
    EXPECT_EQ(row(1)->commentedCount, 1);
}

TEST_F(MyCollectionScreenTest, ATestOpensByItsStateAndATapThatOpensNoPageLeavesNothingToCopy) {
    Value::Dictionary overdue = favourite(1, 3, "");
    overdue["EndDate"] = "2015-06-01 10:00:00";
    // Both tests ended in 2015; IsView alone makes this one open its report and not the overdue
    // popup.
    Value::Dictionary reported = favourite(2, 3, "");
    reported["EndDate"] = "2015-06-01 10:00:00";
    reported["IsView"] = 1;
    open(Value::Array{overdue, reported});
    EXPECT_TRUE(screen->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0))->className() ==
                "TestingTableViewCell");

    ASSERT_TRUE(ScreenInspector::pickRow(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(screen->testOpener.popup);
    EXPECT_EQ(screen->testOpener.popup->content()->className(), "OverduePopView");
    // The tap opened no page, so there must be no model whose values a later appearance could copy
    // into a row.
    EXPECT_FALSE(screen->interactiveModel);
    screen->testOpener.hidePopup();
    // Called directly because closing the popup returns from no page; this is the step at which
    // held counters would be applied.
    screen->viewWillAppear(false);
    EXPECT_EQ(namesOf(list()), (Value::Array{"收藏1", "收藏2"})) << "no counters to copy, nothing dropped";

    auto report = std::dynamic_pointer_cast<ExamReportViewModel>(openRow(1));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->params()["examName"], Value("收藏2"));
    EXPECT_EQ(report->params()["examID"], Value("2"));
    comeBack();
    EXPECT_EQ(namesOf(list()), (Value::Array{"收藏1", "收藏2"}));
}

TEST_F(MyCollectionScreenTest, AnEmptyListSaysSoOnceLoaded) {
    // A single empty page is scripted here, without the second page that open() adds, so there is
    // nothing further to load.
    answerPages({courseReply(Value::Array{})});
    screen = std::make_shared<MyCollectionViewController>(create<MyCollectionViewModel>(app->services));
    show(screen);
    settle();
    EXPECT_FALSE(screen->backgroundView->isHidden());
    EXPECT_EQ(screen->backgroundView->bacgroundLabel->text(), "暂无收藏");
    EXPECT_EQ(screen->title(), "我的收藏");
    EXPECT_EQ(screen->tableView()->tableHeaderView()->frame().size.height, 48);
}
