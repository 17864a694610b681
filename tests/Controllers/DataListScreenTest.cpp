/*
 * Drives the resource list screen inside a real navigation stack and checks its empty states,
 * search, filter menu, card spacing and what it does when a pushed screen is left. `open` signs in
 * if needed, makes the list the root screen and waits for its first request, so replies have to be
 * scripted before it is called. Tests then act through taps or direct calls, wait for a number of
 * requests, and compare the screen with the view model's data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Controllers/Data/DataDetailViewController.h"
#include "Controllers/Data/DataListViewController.h"
#include "Platform/PullToRefresh/ScrollViewRefresh.h"
#include "Platform/UIKit/ListActions.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIWindow.h"
#include "View-Models/ResourceListFixture.h"
#include "Views/ListUniversalTableViewCell.h"

namespace {

// The resource list screen in the app's navigation, over a course service answering from a script.
class DataListScreenTest : public ResourceListFixture {
protected:
    // Account type 5 loads its list through a different operation from the others, so the request
    // to wait for depends on the account. Signing in is skipped when the current account already
    // has the wanted type.
    void open(const AccountKind& account = {}) {
        if (account.type != kind.type) signInAs(account);
        app = installDelegate(nullptr);
        screen = std::make_shared<DataListViewController>(create<DataViewModel>(app->services));
        navigation()->setViewControllers({screen}, false);
        waitForRequests(account.type == 5 ? kSubscribed : kStamped, 1);
    }

    std::shared_ptr<UINavigationController> navigation() const {
        return app->navigationControllerStack->topNavigationController();
    }

    // Until the list's request and the menu's subjects have come and the loop has drawn what they left.
    void settle() {
        // Both commands must be idle, since the subjects and the list arrive independently. The
        // empty save and the single loop turn come after that, so they follow whatever the replies
        // set off.
        runUntil([&] {
            return !executing(*screen->dataViewModel()->requestDataCommand) &&
                   !executing(*screen->dataViewModel()->requestSubjectCommand);
        });
        save([](Context&) {});
        RunLoop::main().runOnce();
    }
    // Takes one value from the signal and lets the subscription end there, so the reference to the
    // local is not used after returning. If nothing is delivered during the subscription, the
    // answer is false.
    static bool executing(Command& command) {
        bool value = false;
        command.executing().take(1).subscribeNext([&](bool executing) { value = executing; });
        return value;
    }
    // The count runs from the last `clearRequests()`, not from this call: after `open` has caused
    // one request, waiting for a reload means asking for 2.
    void waitForRequests(const char* operation, size_t count) {
        runUntil([&] { return requestsOf(operation).size() >= count; });
        settle();
    }

    // Each item has a section of its own with a single row, so the section number is the item's
    // position in the list.
    std::shared_ptr<DataListModel> itemAt(int section) const {
        return screen->dataViewModel()->dataSource.get()->at(section).at(0).objectAs<DataListModel>();
    }

    // Opens the row in the viewer, lets `whileOpen` change things, and comes back.
    void openAndReturn(int section, const std::function<void(ViewInteractiveModel&)>& whileOpen) {
        // A failed ASSERT in a helper returns from the helper only, and the calling test carries
        // on.
        ASSERT_TRUE(ScreenInspector::pickRow(NSIndexPath::indexPathForRow(0, section)));
        runUntil([&] { return navigation()->topViewController() != screen; });
        // Changes are written straight into the counters the list handed to the viewer, which
        // stands in for a user liking or reading there.
        whileOpen(*screen->interactiveModel);
        navigation()->popViewControllerAnimated(false);
        runUntil([&] { return navigation()->topViewController() == screen; });
    }

    // Declared before the screen, so on destruction the screen's pointer is released first.
    std::shared_ptr<AppDelegate> app;
    std::shared_ptr<DataListViewController> screen;
};

// A bound account gets the filter button and one automatic list request, while the guest of type 5
// gets neither. Both see the view for an empty list, in different layouts.
TEST_F(DataListScreenTest, OnlyABoundAccountFiltersAndRefreshesByItselfAndEachEmptyListOffersItsWay) {
    struct Case {
        const char* name;
        AccountKind account;
        bool filters;
        const char* increasedLayout;
    };
    const Case cases[] = {
        {"student code bound", {}, true, "IncreasedOnly"},
        {"no student code", {5, 0, "GUEST"}, false, "IncreasedAll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server is shared by both cases, so without clearing, the first case's request would
        // be counted against the guest, who must have none.
        server.clearRequests();
        server.reply("/Subscrib", kSubscribed,
                     ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Data", Value::Array{}}}));
        answerPages({Value::Array{}});
        open(c.account);

        // The guest has no button, and the null check turns that into false instead of a crash.
        auto right = screen->navigationItem()->rightBarButtonItem();
        EXPECT_EQ(right && right->title() == "筛选", c.filters);
        EXPECT_EQ(requestsOf(kStamped).size(), c.filters ? 1u : 0u);
        EXPECT_FALSE(screen->increaseView->isHidden());
        EXPECT_EQ(screen->increaseView->layoutName(), c.increasedLayout);
        EXPECT_TRUE(screen->backgroundView->isHidden());
    }
}

// The same empty result shows differently depending on what came before: on opening it offers ways
// to add content, during a search it shows neither view, and once the search is cancelled it shows
// the "暂无内容" label.
TEST_F(DataListScreenTest, AfterASearchAnEmptyListSaysThereIsNothingAndAFilteredEmptyPageShowsNeither) {
    answerPages({Value::Array{}});
    answerResources(kPlain, Value::Array{});
    open();
    ASSERT_FALSE(screen->increaseView->isHidden());

    screen->searchBarShouldBeginEditing(*screen->searchBar);
    screen->searchView->searchBar->setText("函数");
    screen->searchView->search();
    waitForRequests(kPlain, 1);
    EXPECT_EQ(requestsOf(kPlain)[0].field("filename"), "函数");
    // An empty search result leaves the data source unset, which differs from holding an empty
    // array.
    EXPECT_FALSE(screen->dataViewModel()->dataSource.get().has_value());
    EXPECT_TRUE(screen->increaseView->isHidden());
    EXPECT_TRUE(screen->backgroundView->isHidden());

    // Nothing on screen: cancelling goes back to the whole list, which is empty too.
    screen->searchView->cancelAction();
    // The first of the two requests came from opening the screen; the second is the reload that
    // cancelling sets off.
    waitForRequests(kStamped, 2);
    EXPECT_EQ(screen->searchBar->text(), "");
    EXPECT_TRUE(screen->increaseView->isHidden());
    EXPECT_FALSE(screen->backgroundView->isHidden());
    EXPECT_EQ(screen->backgroundView->bacgroundLabel->text(), "暂无内容");
}

// The counterpart of the test above: here the search found row 99 and its text remains, so
// cancelling a second visit to the search must neither reload nor clear the list.
TEST_F(DataListScreenTest, CancellingWhileFoundRowsAndTheTextRemainKeepsThem) {
    answerPages({rows(range(100, 3))});
    answerResources(kPlain, rows({99}));
    open();
    screen->searchBarShouldBeginEditing(*screen->searchBar);
    screen->searchView->searchBar->setText("资料99");
    screen->searchView->search();
    waitForRequests(kPlain, 1);
    // Counts requests of every operation, so a reload through any of them would be noticed.
    size_t before = server.requestCount();

    screen->searchBarShouldBeginEditing(*screen->searchBar);
    screen->searchView->cancelAction();
    settle();
    EXPECT_EQ(server.requestCount(), before);
    EXPECT_EQ(shownIds(screen->dataViewModel()->tempDataList), (std::vector<int64_t>{99}));
}

// Returning copies the counters only if the row still holds the item that was opened. The first
// half changes the item in section 1 and leaves its neighbour alone; the second replaces the whole
// page meanwhile, so the 42 must not land anywhere.
TEST_F(DataListScreenTest, ComingBackWritesTheCountersIntoTheOpenedRowOnlyWhileItStillHoldsIt) {
    answerPages({rows(range(100, 3))});
    open();
    ASSERT_EQ(shownIds(screen->dataViewModel()->tempDataList), range(100, 3));

    openAndReturn(1, [](ViewInteractiveModel& counters) {
        counters.praisedCount = 9;
        counters.hasPraised = 1;
        counters.isRead = 1;
    });
    EXPECT_EQ(itemAt(1)->praisedCount, 9);
    EXPECT_EQ(itemAt(1)->hasPraised, 1);
    EXPECT_EQ(itemAt(1)->isRead, 1);
    EXPECT_NE(itemAt(0)->praisedCount, 9);
    // The remembered row is cleared once used, so a later return cannot write to it again.
    EXPECT_FALSE(screen->currentIndexPath);

    // A newer page arrives while the viewer is open: the row now holds another item.
    answerPages({rows(range(103, 3))});
    // The refresh finishes before the viewer closes: the second request is awaited and settled, so
    // the row has already changed hands when the counters come back.
    openAndReturn(0, [&](ViewInteractiveModel& counters) {
        refreshHeader(*screen->tableView())->beginRefreshing();
        waitForRequests(kStamped, 2);
        counters.praisedCount = 42;
    });
    ASSERT_EQ(shownIds(screen->dataViewModel()->tempDataList), range(103, 3));
    for (int section = 0; section < 3; ++section) EXPECT_NE(itemAt(section)->praisedCount, 42);
}

TEST_F(DataListScreenTest, CountersChangedOnTheCommentScreenComeBackIntoTheRowItsButtonOpenedFrom) {
    answerPages({rows(range(100, 3))});
    open();
    // The cast yields null for a missing or different cell, which the assertion catches before the
    // button is used.
    auto cell = std::dynamic_pointer_cast<ListUniversalTableViewCell>(
        screen->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)));
    ASSERT_TRUE(cell);

    ASSERT_TRUE(ScreenInspector::tap(cell->commentBtn));
    runUntil([&] { return navigation()->topViewController() != screen; });
    // The counters must exist before the next line writes through them.
    ASSERT_TRUE(screen->interactiveModel);
    screen->interactiveModel->praisedCount = 9;
    navigation()->popViewControllerAnimated(false);
    runUntil([&] { return navigation()->topViewController() == screen; });

    EXPECT_EQ(itemAt(1)->praisedCount, 9);
    EXPECT_NE(itemAt(0)->praisedCount, 9);
}

// The content starts under a 64-point navigation bar, so an offset of -64 is the top of the list.
// The three cases open the menu at the top, open it when scrolled to 900, and scroll only after it
// is open.
TEST_F(DataListScreenTest, TheSubjectMenuOpensOverTheVisibleListWhereverItIsScrolled) {
    answerPages({rows(range(100, 10))});
    open();
    auto table = screen->tableView();
    struct Case {
        const char* name;
        CGFloat offsetAtOpening;
        CGFloat offsetWhileOpen;
    };
    const Case cases[] = {
        {"at the top", -64, -64}, {"paged down", 900, 900}, {"scrolled while open", -64, 900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table->setContentOffset({0, c.offsetAtOpening});
        ASSERT_TRUE(ScreenInspector::tapText("筛选"));
        ASSERT_TRUE(screen->popView);
        table->setContentOffset({0, c.offsetWhileOpen});
        auto item = ScreenInspector::findViewWithText("订阅");
        ASSERT_TRUE(item) << "in sight";
        CGRect shown = item->visibleRectInWindow();
        EXPECT_GE(shown.origin.y, 64) << "below the navigation bar";
        // Tests the centre of the item's visible part. The view found there must belong to the
        // menu, because an item can be in place and still be covered by something that takes the
        // touch.
        auto hit = item->window()->hitTest({CGRectGetMidX(shown), CGRectGetMidY(shown)});
        EXPECT_TRUE(hit && hit->isDescendantOfView(screen->popView.get())) << "nothing lies over it";
        // The same button closes the menu, which leaves a clean start for the next case.
        ASSERT_TRUE(ScreenInspector::tapText("筛选"));
        EXPECT_FALSE(screen->popView);
    }

    table->setContentOffset({0, 900});
    ASSERT_TRUE(ScreenInspector::tapText("筛选"));
    ASSERT_TRUE(ScreenInspector::tapText("订阅"));
    EXPECT_EQ(table->contentOffset().y, -64) << "the chosen subject's list shows from its top";
}

TEST_F(DataListScreenTest, ReturningFromTheChannelSearchReloadsTheWholeFirstPageAndTheSubjects) {
    answerPages({Value::Array{}});
    answerResources(kPlain, Value::Array{});
    open();
    // Leaves a subject and a search word behind on purpose. The reload after returning must drop
    // both and ask for page 1.
    screen->dataViewModel()->requestModel->subject = "物理";
    screen->dataViewModel()->requestModel->filename = "力";
    // Opening has already requested the subjects, so the wait below looks for growth beyond this
    // number.
    size_t subjectRequests = requestsOf("GetSubjectByStudent").size();

    screen->increaseView->attentionBlock();
    runUntil([&] { return navigation()->topViewController() != screen; });
    EXPECT_EQ(navigation()->topViewController()->className(), "SearchSubscribeViewController");
    EXPECT_TRUE(screen->flash);
    navigation()->popViewControllerAnimated(false);
    runUntil([&] { return requestsOf("GetSubjectByStudent").size() > subjectRequests; });
    settle();

    EXPECT_FALSE(screen->flash);
    auto reload = requestsOf(kStamped).back();
    EXPECT_EQ(reload.field("pageindex"), "1");
    // A field that is absent and one that is sent empty both count as no filter.
    EXPECT_EQ(reload.field("subject").value_or(""), "");
    EXPECT_EQ(reload.field("filename").value_or(""), "");
}

}  // namespace

// The gap between two cards is the 1-point footer of the upper section plus the 9-point header of
// the lower one. The first card has no footer above it, yet must also start 10 points below the
// search header.
TEST_F(DataListScreenTest, TheResourceCardsSitTenPointsApartBelowTheSearchHeader) {
    answerPages({rows(range(100, 3))});
    open();
    ASSERT_EQ(shownIds(screen->dataViewModel()->tempDataList), range(100, 3));
    auto table = screen->tableView();
    std::vector<CGRect> cards;
    for (int section = 0; section < 3; ++section)
        cards.push_back(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, section)));
    EXPECT_EQ(cards[0].origin.y, table->tableHeaderView()->frame().size.height + 10);
    for (int section = 1; section < 3; ++section) {
        SCOPED_TRACE(section);
        EXPECT_EQ(table->rectForHeaderInSection(section).size.height, 9);
        EXPECT_EQ(table->rectForFooterInSection(section - 1).size.height, 1);
        EXPECT_EQ(cards[section].origin.y - CGRectGetMaxY(cards[section - 1]), 10);
    }
    auto footer = table->footerViewForSection(0);
    ASSERT_TRUE(footer);
    // A clear footer keeps its 1-point strip from showing as a line under the card.
    EXPECT_EQ(footer->backgroundColor(), UIColor::clearColor());
}
