/*
 * Runs the test list screen against scripted server replies and checks the requests it sends, the
 * rows it shows and what it takes back from screens pushed over it. A test scripts its replies,
 * then usually calls open(), which builds the screen over a new view model and waits until its
 * first list request is done. Later steps go through the screen's own search, menu, row and
 * refresh controls. Recorded requests add up until the record is cleared, so waitForRequests()
 * takes the total expected so far, not the number of new ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Controllers/Discuss/DiscussViewController.h"
#include "Controllers/Testing/TestingViewController.h"
#include "Models/Items/DataWithNoBindModel.h"
#include "Models/Items/ViewInteractiveModel.h"
#include "Platform/PullToRefresh/ScrollViewRefresh.h"
#include "Platform/UIKit/ListActions.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UINavigationController.h"
#include "View-Models/ExamListFixture.h"
#include "Views/TestPopView.h"
#include "Views/TestingTableViewCell.h"
#include "demo-school/SchoolServices.h"
#include "support/TextLists.h"

namespace {

// The test list screen in the app's navigation, over a course service answering from a script.
class TestingViewControllerTest : public ExamListFixture {
protected:
    // Signs in only when the type differs from the one the fixture holds in kind; an account that
    // differs in its other fields alone would leave the present sign-in as it is.
    void open(const AccountKind& account = {}) {
        if (account.type != kind.type) signInAs(account);
        // The delegate comes first: the view model is built from its services, and navigation()
        // finds the stack through it.
        app = installDelegate(nullptr);
        screen = std::make_shared<TestingViewController>(create<TestingViewModel>(app->services));
        navigation()->setViewControllers({screen}, false);
        // Type 5 opens on the followed channels' list and other types on the stamped list. The
        // wait must name the request this account sends, or it would never be met.
        waitForRequests(account.type == 5 ? kSubscribed : kExamStamped, 1);
    }

    // Looked up on each call, because a test may install a second delegate and with it another
    // navigation stack.
    std::shared_ptr<UINavigationController> navigation() const {
        return app->navigationControllerStack->topNavigationController();
    }
    // The reference belongs to the present screen, so ask again after a test has replaced it.
    TestingViewModel& list() const { return *screen->testingViewModel(); }

    // Until no list request runs, the menu's subjects included, and the loop has drawn what it left.
    void settle() {
        runUntil([&] {
            return !executing(*list().requestDataCommand) && !executing(*list().requestSubjectDataCommand) &&
                   !executing(*list().requestSubjectCommand);
        });
        // The save changes nothing. It matters for its place: after the commands went idle and
        // before the loop's last turn.
        save([](Context&) {});
        RunLoop::main().runOnce();
    }
    // Reads a command's present state from its signal. take(1) ends the subscription after one
    // value, which has to arrive while subscribeNext runs, since it is written to a local; if none
    // arrives, the answer is false.
    static bool executing(Command& command) {
        bool value = false;
        command.executing().take(1).subscribeNext([&](bool executing) { value = executing; });
        return value;
    }
    // Waits for at least count requests of this operation in total, so a count already reached
    // passes at once. A recorded request says nothing yet about its answer, hence settle()
    // afterwards. More requests than expected also pass, so tests that need an exact number check
    // the size themselves.
    void waitForRequests(const char* operation, size_t count) {
        runUntil([&] { return requestsOf(operation).size() >= count; });
        settle();
    }

    // The followed channels' tests, page by page.
    void answerChannelTests(std::vector<Value> pages) {
        // Pages count from 1, and a request without the field gets the first. With two pages
        // scripted, pageindex 2 returns pages[1] and pageindex 3 an empty list, which is how the
        // end of the list is told. The pages are captured by value because the reply runs long
        // after this method has returned.
        server.reply("/Subscrib", kSubscribed, [pages](const RecordedRequest& request) {
            size_t page = std::stoul(request.field("pageindex").value_or("1"));
            Value data = page - 1 < pages.size() ? pages[page - 1] : Value(Value::Array{});
            return ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", data}});
        });
    }
    // Ids run upward from first: channelTests(700, 2) gives 700 and 701, each with its id at the
    // end of its name, so a row's title tells which file it shows. A count of 0 gives an empty
    // list.
    static Value channelTests(int64_t first, int64_t count) {
        Value::Array files;
        for (int64_t id = first; id < first + count; ++id)
            files.push_back(Value::Dictionary{
                {"FileId", id}, {"FileName", "订阅测试" + std::to_string(id)}, {"FileType", 3}});
        return files;
    }

    // The paper the start pop-up asks for: one question.
    void answerPaper() {
        // Has to be scripted before a row's test is started, since startHandInAndReturn() waits
        // for the pop-up's next button. The number of questions is sent as text.
        server.reply("/exam/ApiMobile", "Exam_myPaper",
                     ScriptedReply::json(Value::Dictionary{
                         {"State", 1},
                         {"Error", ""},
                         {"Data", Value::Dictionary{{"exam_id", "EX-100"},
                                                    {"paper", Value::Dictionary{{"question_num", "1"}}}}}}));
    }

    // Starts the row's test, lets the page mark it done as a hand-in does, and comes back.
    void startHandInAndReturn(int row) {
        // A failed ASSERT leaves only this helper and not the calling test, which then runs on
        // with the screen wherever it was. The same holds for commentAndReturn().
        ASSERT_TRUE(ScreenInspector::pickRow(NSIndexPath::indexPathForRow(row, 0)));
        auto pop = std::dynamic_pointer_cast<TestPopView>(screen->testOpener.popup->content());
        ASSERT_TRUE(pop);
        // The pop-up is up before its paper has arrived, so the button is awaited before it is
        // clicked.
        runUntil([&] { return pop->enabelNextButton; });
        pop->scantronClick();
        runUntil([&] { return navigation()->topViewController() != screen; });
        ASSERT_TRUE(screen->interactiveModel);
        // Plays the part of the pushed page: the mark goes into the counters object the screen
        // itself holds, and the screen carries it into the row on return.
        screen->interactiveModel->isRead = 1;
        navigation()->popViewControllerAnimated(false);
        runUntil([&] { return navigation()->topViewController() == screen; });
    }

    // The tests sit in the list's first section, so a table row is directly an index into it.
    std::shared_ptr<ExamListModel> examAt(int row) const {
        return list().dataSource.get()->at(0).at(static_cast<size_t>(row)).objectAs<ExamListModel>();
    }
    // Null when the table has no cell for the row or the cell is of another type; callers that go
    // on to use its buttons need to check.
    std::shared_ptr<TestingTableViewCell> cellAt(int row) const {
        return std::dynamic_pointer_cast<TestingTableViewCell>(
            screen->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }

    // Taps the row's comment button, lets `whileOpen` change things on the comment screen, and
    // comes back.
    void commentAndReturn(int row, const std::function<void(ViewInteractiveModel&)>& whileOpen) {
        // The rows take their places on the next layout, as a person would see them.
        screen->view()->window()->layoutNow();
        auto cell = cellAt(row);
        ASSERT_TRUE(cell);
        ASSERT_TRUE(ScreenInspector::tap(cell->commentBtn));
        // The push is awaited, not assumed: the comment screen may come on a later turn of the
        // loop than the tap.
        runUntil([&] { return navigation()->topViewController() != screen; });
        EXPECT_EQ(navigation()->topViewController()->className(), "DiscussViewController");
        ASSERT_TRUE(screen->interactiveModel);
        // The screen remembers which row was opened. It needs this on return to know where the
        // counters belong.
        EXPECT_EQ(screen->currentIndexPath, NSIndexPath::indexPathForRow(row, 0));
        // The callback gets the very object the screen holds, so what it changes is what the
        // screen finds when the comment screen is popped.
        whileOpen(*screen->interactiveModel);
        navigation()->popViewControllerAnimated(false);
        runUntil([&] { return navigation()->topViewController() == screen; });
    }

    // Members go in reverse order, so the screen is released before the delegate whose services
    // its view model was built from.
    std::shared_ptr<AppDelegate> app;
    std::shared_ptr<TestingViewController> screen;
};

}  // namespace

// Builds the screen by hand instead of through open(), because the first checks look at the list
// before the screen is put into the navigation, which is when the refresh starts.
TEST_F(TestingViewControllerTest, ABoundAccountSeesStoredTestsFirstThenRefreshesAndAnUnboundOneAsksAtOnce) {
    storeExamGenerations("", "S0");
    // Twelve tests are stored, 100 to 111, and a page holds ten, so 100 to 109 show first. The
    // server's page starts at 101, so the rows tell stored tests from fetched ones: after the
    // refresh the first row is 101.
    storeExams(range(100, 12), "S0");
    answerExamPages({examRows(range(101, 10))});
    app = installDelegate(nullptr);
    screen = std::make_shared<TestingViewController>(create<TestingViewModel>(app->services));
    EXPECT_EQ(shownExamIds(list()), range(100, 10)) << "stored tests before anything is asked";
    EXPECT_TRUE(requestsOf(kExamStamped).empty());
    navigation()->setViewControllers({screen}, false);
    waitForRequests(kExamStamped, 1);
    EXPECT_EQ(requestsOf(kExamStamped)[0].field("pageindex"), "1") << "the header refreshes by itself";
    EXPECT_EQ(shownExamIds(list()), range(101, 10));
    auto right = screen->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(right && right->title() == "筛选");
    EXPECT_TRUE(right->isEnabled());
    auto table = screen->tableView();
    EXPECT_EQ(table->tableHeaderView()->frame().size.height, 48);
    EXPECT_EQ(table->contentInset().top, 64);
    EXPECT_EQ(screen->searchBar->placeholder(), "搜索");
    EXPECT_EQ(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).size.height, 154);
    EXPECT_EQ(cellAt(0)->titleLabel->text(), "测试101");

    // Scripted before the screen is made, because the unbound account's list already asks during
    // construction.
    answerChannelTests({Value::Array{}});
    signInAs({5, 0, "GUEST"});
    app = installDelegate(nullptr);
    screen = std::make_shared<TestingViewController>(create<TestingViewModel>(app->services));
    EXPECT_TRUE(executing(*list().requestDataCommand)) << "asked as the screen is made";
    navigation()->setViewControllers({screen}, false);
    waitForRequests(kSubscribed, 1);
    EXPECT_FALSE(screen->navigationItem()->rightBarButtonItem());
    // waitForRequests() would also pass with two requests, so the exact count is what rules out a
    // second one from the header.
    EXPECT_EQ(requestsOf(kSubscribed).size(), 1u) << "no refresh by itself";
    EXPECT_FALSE(screen->increaseView->isHidden());
    EXPECT_EQ(screen->increaseView->layoutName(), "IncreasedAll");
    EXPECT_TRUE(screen->backgroundView->isHidden());
}

TEST_F(TestingViewControllerTest, AnEmptyListOffersBindingUntilASearchThenSaysThereIsNothing) {
    answerChannelTests({Value::Array{}});
    open({5, 0, "GUEST"});
    EXPECT_FALSE(screen->increaseView->isHidden());
    EXPECT_TRUE(screen->backgroundView->isHidden());

    // Opens the search view, which has a bar of its own. The text is typed there and reaches the
    // screen's bar only through the search, so this call has to come before searchView is used.
    screen->searchBarShouldBeginEditing(*screen->searchBar);
    screen->searchView->searchBar->setText("函数");
    screen->searchView->search();
    waitForRequests(kSubscribed, 2);
    EXPECT_EQ(requestsOf(kSubscribed)[1].field("filename"), "函数");
    EXPECT_EQ(requestsOf(kSubscribed)[1].field("pageindex"), "1");
    EXPECT_EQ(screen->searchBar->text(), "函数");
    EXPECT_FALSE(screen->backgroundView->isHidden());
    EXPECT_EQ(screen->backgroundView->bacgroundLabel->text(), "暂无内容");
    EXPECT_TRUE(screen->increaseView->isHidden()) << "not left over the label";

    // Cancelling over an empty list loads the whole list again.
    answerChannelTests({channelTests(700, 2)});
    screen->searchBarShouldBeginEditing(*screen->searchBar);
    screen->searchView->cancelAction();
    waitForRequests(kSubscribed, 3);
    // The whole list may be asked for with an empty filename or with none at all; both count as no
    // filter.
    EXPECT_EQ(requestsOf(kSubscribed)[2].field("filename").value_or(""), "");
    EXPECT_EQ(screen->searchBar->text(), "");
    EXPECT_EQ(list().dataSource.get()->size(), 2u);
    EXPECT_TRUE(screen->backgroundView->isHidden());
    EXPECT_TRUE(screen->increaseView->isHidden()) << "nothing covers the rows";
}

TEST_F(TestingViewControllerTest, AFilteredEmptyPageSaysThereIsNothingAndAnEmptyRefreshShowsNoNotice) {
    server.reply("/Index", SchoolServices::kSubjects,
                 ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Data", Value::Array{"物理"}}}));
    // Two scripts are needed: the opening list asks through the stamped operation and the filtered
    // one through the plain one.
    answerExamPages({Value::Array{}});
    answerExamPages({Value::Array{}}, kExamPlain);
    open();
    // The cached list's empty answer is one empty section: not an empty list.
    EXPECT_TRUE(screen->increaseView->isHidden());
    EXPECT_TRUE(screen->backgroundView->isHidden());

    screen->showMaskView();
    // Entry 0 stands for all subjects, so the first subject is entry 1.
    ASSERT_EQ(screen->popView->items.at(1)->title(), "物理");
    screen->popView->items.at(1)->selectBlock();
    waitForRequests(kExamPlain, 1);
    EXPECT_TRUE(screen->isSearch);
    EXPECT_EQ(requestsOf(kExamPlain).back().field("subject"), "物理");
    // Choosing a subject counts as a search, so the same empty answer that showed no notice on
    // opening now brings up the label.
    EXPECT_FALSE(screen->backgroundView->isHidden());
    EXPECT_TRUE(screen->increaseView->isHidden());
}

TEST_F(TestingViewControllerTest, CancellingWhileFoundTestsAndTheTextRemainKeepsThem) {
    answerExamPages({examRows(range(100, 10))});
    answerExamPages({examRows({97})}, kExamPlain);
    open();
    screen->searchBarShouldBeginEditing(*screen->searchBar);
    screen->searchView->searchBar->setText("测试97");
    screen->searchView->search();
    waitForRequests(kExamPlain, 1);

    screen->searchBarShouldBeginEditing(*screen->searchBar);
    screen->searchView->cancelAction();
    // No new request is expected, so there is no count to wait for; settle() lets the list come to
    // rest before the count is checked.
    settle();
    EXPECT_EQ(requestsOf(kExamStamped).size(), 1u);
    EXPECT_EQ(shownExamIds(list()), Ids{97});
}

TEST_F(TestingViewControllerTest, LeavingAnEmptySearchAsksTheSchoolForTheWholeListsFirstPageAgain) {
    struct Case {
        const char* name;
        std::function<void(TestingViewController&)> leave;
    };
    const std::vector<Case> cases = {
        {"cancel", [](TestingViewController& screen) { screen.searchView->cancelAction(); }},
        {"search for nothing",
         [](TestingViewController& screen) {
             screen.searchView->searchBar->setText("");
             screen.searchView->search();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty store, so the rows and list state saved by the case
        // before cannot answer for this one.
        save([](Context& context) {
            ExamListRecord::truncateAll(context);
            CacheInfoRecord::truncateAll(context);
        });
        // Without this the requests of the first case would still count, and the waits for totals
        // of 1 and 2 below would pass before the second case had sent anything.
        server.clearRequests();
        storeExamGenerations("", "S0");
        // The store reaches to 124 while the server's page ends at 109. A list that merely paged
        // on from the store would show 110 and later, so getting 100 to 109 back proves that it
        // started over.
        storeExams(range(100, 25), "S0");
        answerExamPages({examRows(range(100, 10))});
        answerExamPages({Value::Array{}}, kExamPlain);
        open();
        ASSERT_FALSE(list().listCache->httpRequest) << "the next page would come from the store";
        screen->searchBarShouldBeginEditing(*screen->searchBar);
        screen->searchView->searchBar->setText("zzz");
        screen->searchView->search();
        waitForRequests(kExamPlain, 1);

        screen->searchBarShouldBeginEditing(*screen->searchBar);
        c.leave(*screen);
        waitForRequests(kExamStamped, 2);

        EXPECT_EQ(requestsOf(kExamStamped)[1].field("pageindex"), "1");
        EXPECT_EQ(requestsOf(kExamStamped)[1].field("filename").value_or(""), "");
        EXPECT_EQ(shownExamIds(list()), range(100, 10)) << "the newest tests, not where the store stood";
    }
}

TEST_F(TestingViewControllerTest, TheMenuOffersEachSubjectOnceAndSubscriptionsWhoseListPagesOnByPullingUp) {
    server.reply(
        "/Index", SchoolServices::kSubjects,
        ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Data", Value::Array{"数学", "物理", "数学"}}}));
    answerExamPages({examRows(range(100, 10))});
    answerChannelTests({channelTests(700, 10), channelTests(710, 2), Value::Array{}});
    open();

    screen->showMaskView();
    ASSERT_TRUE(screen->popView);
    std::vector<std::string> titles;
    for (const auto& entry : screen->popView->items) titles.push_back(entry->title());
    EXPECT_EQ(titles, (std::vector<std::string>{"全部", "数学", "物理", "订阅"}));
    // The same call opens and closes the menu, depending on whether it is showing.
    screen->showMaskView();
    EXPECT_FALSE(screen->popView) << "a second tap closes the menu";

    screen->showMaskView();
    // The subscriptions entry is the last one, after however many subjects there are.
    screen->popView->items.back()->selectBlock();
    waitForRequests(kSubscribed, 1);
    EXPECT_TRUE(screen->isSearch);
    ASSERT_EQ(list().dataSource.get()->at(0).size(), 10u);
    EXPECT_TRUE(list().dataSource.get()->at(0).at(0).objectAs<DataWithNoBindModel>());
    EXPECT_EQ(cellAt(0)->titleLabel->text(), "订阅测试700") << "bound as a channel file";

    // Page 2 brings two rows, making 12, and the footer is still there for the next round although
    // that page was short. Page 3 is empty, adds nothing and takes the footer away.
    for (size_t page = 2; page <= 3; ++page) {
        auto footer = refreshFooter(*screen->tableView());
        ASSERT_TRUE(footer);
        footer->beginRefreshing();
        waitForRequests(kSubscribed, page);
        EXPECT_EQ(requestsOf(kSubscribed).back().field("pageindex"), std::to_string(page));
    }
    EXPECT_EQ(requestsOf(kExamStamped).size(), 1u) << "pulling up stayed on the channel list";
    EXPECT_EQ(list().dataSource.get()->at(0).size(), 12u);
    EXPECT_FALSE(refreshFooter(*screen->tableView())) << "nothing more to load";
}

TEST_F(TestingViewControllerTest, ReturningFromTheChannelSearchReloadsTheListAndTheSubjectsOnce) {
    answerExamPages({Value::Array{}});
    open();
    // Counted after opening, as the screen may already have asked for the subjects by then; only
    // the increase matters below.
    size_t subjectRequests = requestsOf(SchoolServices::kSubjects).size();

    screen->increaseView->attentionBlock();
    EXPECT_EQ(navigation()->topViewController(), screen) << "pushed on a later turn";
    runUntil([&] { return navigation()->topViewController() != screen; });
    EXPECT_EQ(navigation()->topViewController()->className(), "SearchSubscribeViewController");
    // The flag is set while the channel search is open. On return it causes one reload and is
    // cleared, so the plain push and pop at the end of the test reload nothing.
    EXPECT_TRUE(screen->flash);
    navigation()->popViewControllerAnimated(false);
    runUntil([&] { return requestsOf(SchoolServices::kSubjects).size() > subjectRequests; });
    settle();

    EXPECT_FALSE(screen->flash);
    EXPECT_EQ(requestsOf(kExamStamped).size(), 2u);
    EXPECT_EQ(requestsOf(kExamStamped).back().field("pageindex"), "1");
    EXPECT_EQ(requestsOf(SchoolServices::kSubjects).size(), subjectRequests + 1);

    navigation()->pushViewController(std::make_shared<UIViewController>(), false);
    navigation()->popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(requestsOf(kExamStamped).size(), 2u) << "only once";
}

TEST_F(TestingViewControllerTest,
       CommentCountersComeBackIntoTheRowItsButtonOpenedFromWhileItHoldsTheSameTest) {
    answerExamPages({examRows(range(100, 3))});
    open();
    // Row 1 is test 101. Its neighbour is checked too, so a counter written to the wrong row shows
    // up.
    commentAndReturn(1, [](ViewInteractiveModel& counters) { counters.commentCount = 7; });
    EXPECT_EQ(examAt(1)->commentedCount, 7);
    EXPECT_NE(examAt(0)->commentedCount, 7);
    EXPECT_FALSE(screen->currentIndexPath);

    // A refresh while the comments are open brings other tests: none takes the counters.
    answerExamPages({examRows(range(103, 3))});
    // Row 0 is test 100 when the comments open and test 103 when they close. The remembered row
    // still exists but holds another test, so the 42 has to be dropped, not written by position.
    commentAndReturn(0, [&](ViewInteractiveModel& counters) {
        refreshHeader(*screen->tableView())->beginRefreshing();
        waitForRequests(kExamStamped, 2);
        counters.commentCount = 42;
    });
    ASSERT_EQ(shownExamIds(list()), range(103, 3));
    for (int row = 0; row < 3; ++row) EXPECT_NE(examAt(row)->commentedCount, 42);
}

TEST_F(TestingViewControllerTest, APraisedAndKeptTestKeepsItsCountersThroughItsCommentsAndAHandIn) {
    Value praised = examRow(100);
    // The stored count is 2 and the comment count 3, so a counter that came back in the other's
    // place would be noticed.
    for (const auto& [key, value] : Value::Dictionary{{"HasPraised", 1},
                                                      {"PraisedCount", 1},
                                                      {"HasStored", 1},
                                                      {"StoredCount", 2},
                                                      {"CommentedCount", 3}})
        praised.set(key, value);
    answerExamPages({Value(Value::Array{praised})});
    answerPaper();
    open();
    auto expectKept = [&](const char* when) {
        SCOPED_TRACE(when);
        auto exam = examAt(0);
        EXPECT_EQ(exam->hasPraised, 1);
        EXPECT_EQ(exam->praisedCount, 1);
        EXPECT_EQ(exam->hasStored, 1);
        EXPECT_EQ(exam->storedCount, 2);
        EXPECT_EQ(exam->commentedCount, 3);
        EXPECT_TRUE(cellAt(0)->clickBtn->isSelect()) << "the row still shows the praise";
    };

    commentAndReturn(0, [&](ViewInteractiveModel& counters) {
        EXPECT_EQ(counters.praisedCount, 1);
        EXPECT_EQ(counters.hasPraised, 1);
        auto comments = std::dynamic_pointer_cast<DiscussViewController>(navigation()->topViewController());
        ASSERT_TRUE(comments);
        EXPECT_TRUE(comments->horizontalView->clickButton->isSelect()) << "a tap takes the praise back";
        EXPECT_TRUE(comments->horizontalView->collectButton->isSelect());
    });
    expectKept("back from the comments");

    // A second trip on the same row: the helper changes only isRead, so the praise and the other
    // counters have to come back just as they were handed over.
    startHandInAndReturn(0);
    expectKept("back from the handed-in test");
    // The counters object holds the mark as a number and the test model as text: 1 comes back as
    // "1".
    EXPECT_EQ(examAt(0)->isRead, "1");
}

TEST_F(TestingViewControllerTest, AStartedTestComesBackDoneWhileAnOverdueOneOnlyShowsItsNotice) {
    Value overdue = examRow(99);
    overdue.set("EndDate", "2016-03-01 10:00:00");
    answerExamPages({Value(Value::Array{examRow(100), overdue})});
    answerPaper();
    open();

    // Row 1 is the overdue test. Picking it also fills popup, so the missing interactiveModel is
    // what tells its notice from a started test.
    ASSERT_TRUE(ScreenInspector::pickRow(NSIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(screen->testOpener.popup);
    EXPECT_FALSE(screen->interactiveModel) << "an overdue test hands no counters on";
    // A tap on the backdrop closes the notice. It has to be gone before the next row is started,
    // since the helper reads its pop-up from the same member.
    screen->testOpener.popup->backdrop()->gestureRecognizers().front()->sendActions();
    EXPECT_FALSE(screen->testOpener.popup);

    startHandInAndReturn(0);

    EXPECT_EQ(examAt(0)->isRead, "1");
    EXPECT_EQ(examAt(1)->isRead, "0");
    EXPECT_EQ(cellAt(0)->headImageView->image()->name(), "pinggu") << "done, waiting for its report";
}
