/*
 * Runs the study hub inside a real app delegate and navigation stack, against scripted statistics
 * replies and a summary row in the store. Data has to be in place first: sign-in, summary and
 * reply come before the delegate and the screen, whose loading starts the first statistics
 * request. After that a test picks rows, taps texts or simulates a chat message, and lets the main
 * loop run until the request command is idle. Results are read from the cells, the stored record
 * and the class names of the screens on the stack.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Controllers/HomePage/HomePageViewController.h"
#include "Models/Records/HomePageRecord.h"
#include "Platform/Chat/ChatClient.h"
#include "Platform/UIKit/ListActions.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/SystemAlert.h"
#include "Views/StudyTableViewCell.h"
#include "support/HomeFixture.h"
#include "support/TextLists.h"

namespace {

// The study hub, telling how many subscriptions it holds.
class HoldingStudyScreen : public StudyViewController {
public:
    using StudyViewController::StudyViewController;
    // The number matters as a difference: a test takes it after the first refresh and compares it
    // after many more, so a refresh that leaves its subscription behind shows up as growth.
    size_t held() const { return disposeBag.count(); }
};

// The home screen made after a sign-in, showing the study hub over a stored summary row.
class StudyScreenTest : public HomeFixture {
protected:
    // Returns nothing because ASSERT_TRUE leaves the function with a plain return. When it comes
    // back normally, one statistics request has been answered and the rows can be read.
    void open(const AccountKind& kind) {
        signIn(kind);
        storeSummary();
        // Nothing new from the school: the rows show the stored summary.
        replyStatistics(0, Value());
        // The delegate's services object must exist before the home view model that uses it.
        app = installDelegate(nullptr);
        home = std::make_shared<HomePageViewController>(create<HomePageViewModel>(app->services));
        // The stack is replaced, not added to, so the home screen is its sole entry. That is why
        // the expected screen lists below start with HomePageViewController and a pushed screen
        // makes the size 2.
        app->navigationControllerStack->topNavigationController()->setViewControllers({home}, false);
        study = home->studyViewController;
        ASSERT_TRUE(study);
        waitForRefreshes(1);
    }

    // The counts are chosen to reach different badge forms: 3 and 5 are shown as numbers, 100 is
    // too long for one, and 0 hides the badge. The private count of 9 never appears as a number on
    // the chat row, and it also serves to show that clearing the system count leaves its neighbour
    // alone.
    void storeSummary() {
        save([](Context& context) {
            auto summary = HomePageRecord::createEntity(context);
            summary->myId = kUserId;
            summary->systemCount = "3";
            summary->dataCount = "5";
            summary->examCount = "100";
            summary->videoCount = "0";
            summary->privateCount = "9";
        });
    }

    // Here count is the running total of statistics requests, not the number of new ones: after
    // the one made by open(), the next refresh is awaited with 2. A recorded request is not
    // enough, since its reply may still be on the way, so the command must be idle too.
    void waitForRefreshes(size_t count) {
        runUntil([&] { return statisticsRequests().size() >= count && !running(); });
        // One more turn lets work that the finished command queued on the main loop run before a
        // test reads the rows.
        RunLoop::main().runOnce();
    }

    // Reads the command's state on the spot. The first value has to arrive during subscribeNext,
    // because the lambda writes to a local variable; take(1) then ends the subscription. If no
    // value came, the answer would be false.
    bool running() const {
        bool executing = false;
        study->viewModel()->requestMessageCommand->executing().take(1).subscribeNext(
            [&](bool value) { executing = value; });
        return executing;
    }

    // Gives null when the table has no cell at that index or the cell is of another class, so
    // tests that are unsure of the row assert on it first.
    std::shared_ptr<StudyTableViewCell> row(int index) const {
        return std::dynamic_pointer_cast<StudyTableViewCell>(
            study->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, 0)));
    }

    // Empty until a test fills them. The subscription test sets study by itself and leaves home
    // empty, and the menu test replaces all three on its second pass.
    std::shared_ptr<AppDelegate> app;
    std::shared_ptr<HomePageViewController> home;
    std::shared_ptr<StudyViewController> study;
};

TEST_F(StudyScreenTest, BadgesShowTheCountsAndTheChatRowADot) {
    // Set before the screen exists, so the dot has to come from the unread count found while
    // loading, without any message event.
    ChatClient::shared().setUnreadCount(ChatConversationType::Private, "30001", 3);
    open({});
    ASSERT_EQ(study->tableView()->numberOfRowsInSection(0), 5);
    struct Expected {
        int row;
        bool badgeShown;
        std::string badge;
        bool dotShown;
    };
    // Traced from the stored summary: 3 and 5 stay as they are, 100 becomes three dots, and 0
    // gives a hidden badge with empty text. The chat row shows the dot and no number, although 9
    // is stored and 3 messages are unread.
    const std::vector<Expected> rows = {
        {0, true, "3", false}, {1, true, "5", false}, {2, true, "···", false},
        {3, false, "", false}, {4, false, "", true},
    };
    for (const auto& e : rows) {
        SCOPED_TRACE(e.row);
        auto cell = row(e.row);
        ASSERT_TRUE(cell);
        EXPECT_EQ(!cell->badgeView->isHidden(), e.badgeShown);
        EXPECT_EQ(cell->badgeView->badgeText(), e.badge);
        EXPECT_EQ(!cell->messageImageView->isHidden(), e.dotShown);
        EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyle::None);
    }
    EXPECT_EQ(row(2)->titleLabel->text(), "测试");
    EXPECT_EQ(row(2)->imgView->image()->name(), "test_sel");
}

TEST_F(StudyScreenTest, AnUnboundAccountHasNoChatRow) {
    open({.type = 5, .schoolId = 1, .code = ""});
    ASSERT_EQ(study->tableView()->numberOfRowsInSection(0), 4);
    // Row 3 keeps its meaning without the chat row: that row was the last one, so its absence
    // shifts nothing above it.
    ASSERT_TRUE(ScreenInspector::pickRow(NSIndexPath::indexPathForRow(3, 0)));
    runUntil([&] { return screenClasses(app->window->rootViewController()).size() == 2; });
    EXPECT_EQ(screenClasses(app->window->rootViewController()),
              (Texts{"HomePageViewController", "MovieListViewController"}));
}

TEST_F(StudyScreenTest, ANewChatMessageRefreshesTheRowsOnTheMainLoop) {
    open({});
    // The stored private count is 9 here as well, yet with no unread chats the dot is hidden, so
    // it follows the chat client and not the summary.
    EXPECT_TRUE(row(4)->messageImageView->isHidden());
    ChatClient::shared().setReceiveMessageDelegate(RongIMDataSource::shareInstance());
    // The unread count must stand before the message is delivered, because the refresh started by
    // the message reads it.
    ChatClient::shared().setUnreadCount(ChatConversationType::Group, "g1", 2);
    ChatClient::shared().simulateReceivedMessage(
        {ChatConversationType::Group, "g1", "30011", "RC:TxtMsg", "", 0});
    waitForRefreshes(2);
    EXPECT_EQ(statisticsRequests().size(), 2u);
    // The two unread before and the new message itself.
    EXPECT_EQ(study->viewModel()->privateModel->messageCount, "3");
    EXPECT_FALSE(row(4)->messageImageView->isHidden());
}

TEST_F(StudyScreenTest, RefreshesHoldOneSubscriptionAndARefusedOneLeavesTheRunningOneItsRows) {
    // The steps of open() are repeated by hand, since the home screen makes its own study hub and
    // this test needs the subclass that reveals its subscriptions.
    signIn({});
    storeSummary();
    replyStatistics(0, Value());
    app = installDelegate(nullptr);
    auto screen = std::make_shared<HoldingStudyScreen>(create<StudyViewModel>(app->services));
    // waitForRefreshes() and row() both work through this field, so it must be set before either
    // is called.
    study = screen;
    app->navigationControllerStack->topNavigationController()->setViewControllers({screen}, false);
    waitForRefreshes(1);
    size_t held = screen->held();

    // Eleven further refreshes, with the loop variable serving as the running request total. If
    // each left one subscription behind, the count would end eleven higher.
    for (size_t refreshes = 2; refreshes <= 12; ++refreshes) {
        screen->hasNewMessage();
        waitForRefreshes(refreshes);
    }
    EXPECT_EQ(screen->held(), held);

    // The new reply changes the data row from the stored 5 to 4, so the badge tells whether the
    // rows of the running refresh arrived.
    replyStatistics(1, Value::Array{Value::Dictionary{{"FileType", 1},
                                                      {"FileName", "物理讲义"},
                                                      {"TotalCount", 4},
                                                      {"Created", "2016-03-05 07:00:00"}}});
    // No loop turn passes between the two calls, so the second meets a request still running and
    // is refused: the total goes from 12 to 13, not 14. The refused call must not drop the
    // subscription of the first, or the 4 and the file name would never reach the row.
    screen->hasNewMessage();
    screen->hasNewMessage();
    waitForRefreshes(13);
    EXPECT_EQ(statisticsRequests().size(), 13u);
    EXPECT_EQ(row(1)->badgeView->badgeText(), "4");
    EXPECT_EQ(row(1)->detailLabel->text(), "物理讲义");
    EXPECT_EQ(screen->held(), held);
}

TEST_F(StudyScreenTest, TheSystemRowClearsItsCountAndOpensTheSystemConversation) {
    open({});
    // Starts from a count other than zero, so that the later wait for "0" proves a change.
    RongIMDataSource::shareInstance()->setSystemMessageCount("3");
    ASSERT_TRUE(ScreenInspector::pickRow(NSIndexPath::indexPathForRow(0, 0)));
    EXPECT_EQ(screenClasses(app->window->rootViewController()),
              (Texts{"HomePageViewController", "SystemConversationViewController"}));
    // The conversation is on the stack as soon as the row is picked, but the count is cleared
    // later, so this part has to wait.
    runUntil([] { return RongIMDataSource::shareInstance()->systemMessageCount() == "0"; });
    EXPECT_EQ(HomePageRecord::findFirstByAttribute("myId", kUserId)->systemCount, "0");
    EXPECT_EQ(HomePageRecord::findFirstByAttribute("myId", kUserId)->privateCount, "9");
}

TEST_F(StudyScreenTest, TheMenuOffersEnrolmentOnlyAtSchoolOne) {
    struct Case {
        const char* name;
        AccountKind kind;
        Texts items;
        CGFloat firstX;
    };
    // With two items the first stands at x 70, with one at 125. Both accounts have the same type
    // and code, so the school number alone decides whether the enrolment item appears.
    const std::vector<Case> cases = {
        {"school 1", {1, 1, "S1"}, {"订阅", "报班"}, 70},
        {"school 2", {1, 2, "S1"}, {"订阅"}, 125},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The second pass signs in and stores a summary again for the same user, so the rows of
        // the first pass are removed beforehand.
        save([](Context& context) {
            AccountRecord::truncateAll(context);
            HomePageRecord::truncateAll(context);
        });
        open(c.kind);
        ASSERT_TRUE(ScreenInspector::tapText("+"));
        EXPECT_EQ(study->flatPlainButton->tag(), StudyViewController::kMenuOpenTag);
        EXPECT_EQ(study->flatPlainButton->currentButtonType(), FlatButtonType::Close);
        // The menu is attached to the home screen's view, not the hub's, and is looked for as the
        // last subview, the one in front.
        auto menu = std::dynamic_pointer_cast<PopView>(home->view()->subviews().back());
        ASSERT_TRUE(menu);
        Texts titles;
        for (const auto& item : menu->items) titles.push_back(item->title());
        EXPECT_EQ(titles, c.items);
        EXPECT_EQ(menu->items.front()->frame().origin.x, c.firstX);

        ASSERT_TRUE(ScreenInspector::tapText("×"));
        EXPECT_EQ(study->flatPlainButton->tag(), StudyViewController::kMenuClosedTag);
        EXPECT_EQ(study->flatPlainButton->currentButtonType(), FlatButtonType::Add);
        // The local pointer keeps the menu alive after it is taken off the screen, so its missing
        // superview can still be checked.
        EXPECT_EQ(menu->superview(), nullptr);
        EXPECT_EQ(study->views->superview(), nullptr);
    }
}

TEST_F(StudyScreenTest, ABoundAccountAtSchoolOneOpensTheEnrolmentCart) {
    open({.type = 1, .schoolId = 1, .code = "S1"});
    ASSERT_TRUE(ScreenInspector::tapText("+"));
    ASSERT_TRUE(ScreenInspector::tapText("报班"));
    runUntil([&] { return screenClasses(app->window->rootViewController()).size() == 2; });
    EXPECT_EQ(screenClasses(app->window->rootViewController()),
              (Texts{"HomePageViewController", "ClassSignUpViewController"}));
    // Choosing an item closes the menu as well; no tap on the close button is needed.
    EXPECT_EQ(study->flatPlainButton->tag(), StudyViewController::kMenuClosedTag);
}

TEST_F(StudyScreenTest, AnUnboundAccountAtSchoolOneIsOfferedTheHotline) {
    open({.type = 5, .schoolId = 1, .code = ""});
    ASSERT_TRUE(ScreenInspector::tapText("+"));
    ASSERT_TRUE(ScreenInspector::tapText("报班"));
    auto alert = SystemAlert::topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "");
    EXPECT_EQ(alert->message(), "拨打电话400-6060-100报班？");
    EXPECT_EQ(alert->buttonTitles(), (Texts{"取消", "确定"}));
    ASSERT_TRUE(ScreenInspector::answerAlert("确定"));
    EXPECT_EQ(UIApplication::sharedApplication().openedURLs(), Texts{"tel:400-6060-100"});
    // Enrolment by phone pushes no screen: the home screen is still alone on the stack after the
    // answer.
    EXPECT_EQ(screenClasses(app->window->rootViewController()), Texts{"HomePageViewController"});
}

TEST_F(StudyScreenTest, TheSubscriptionItemOpensTheChannelSearch) {
    open({});
    ASSERT_TRUE(ScreenInspector::tapText("+"));
    ASSERT_TRUE(ScreenInspector::tapText("订阅"));
    runUntil([&] { return screenClasses(app->window->rootViewController()).size() == 2; });
    EXPECT_EQ(screenClasses(app->window->rootViewController()),
              (Texts{"HomePageViewController", "SearchSubscribeViewController"}));
    EXPECT_EQ(study->flatPlainButton->currentButtonType(), FlatButtonType::Add);
}

}  // namespace
