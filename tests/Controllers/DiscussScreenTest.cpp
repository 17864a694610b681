/*
 * Drives the comment screen against scripted server answers and checks what a person would see:
 * the rows, the header counts, the load-more footer, the writing bar and the favourite button.
 * Each test scripts its replies first, then calls open(), which puts a new screen in the
 * navigation stack and waits for its first page. Later actions only start a request, so the tests
 * wait with settle() or runUntil() before they check its outcome. Checks made directly after an
 * action, with no wait between, are about the state before the answer comes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "Controllers/Discuss/DiscussViewController.h"
#include "Platform/PullToRefresh/ScrollViewRefresh.h"
#include "Platform/UIKit/ListActions.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UIKeyboard.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Utils/KAVONavigationControllerStack.h"
#include "View-Models/DiscussFixture.h"
#include "Views/MovieDetailTableViewCell.h"

namespace {

// The comment screen of resource 42 in the app's navigation.
class DiscussScreenTest : public DiscussFixture {
protected:
    // The list's replies must be scripted before this call, because it waits for the first page to
    // finish. Calling it again within one test replaces both the delegate and the screen.
    void open(int64_t comments = 0) {
        useResource(comments);
        app = installDelegate(nullptr);
        screen = std::make_shared<DiscussViewController>(makeDiscussion());
        // The comment screen becomes the only controller on the stack, with no animation to wait
        // for.
        app->navigationControllerStack->topNavigationController()->setViewControllers({screen}, false);
        settle();
    }

    // Until the list has asked for what a pull started and its answer has been drawn.
    void settle() {
        // One turn lets a pull start its request. Without it the conditions below could already
        // hold before anything was asked, and the wait would end at once.
        RunLoop::main().runOnce();
        runUntil([&] {
            return !executing(*screen->viewModel()->requestDataCommand) &&
                   !refreshHeader(*screen->tableView)->isRefreshing() &&
                   !refreshFooter(*screen->tableView)->isRefreshing();
        });
        RunLoop::main().runOnce();
    }

    int rows() const { return screen->tableView->numberOfRowsInSection(0); }
    bool footerShown() const { return !refreshFooter(*screen->tableView)->isHidden(); }
    const std::string& header() const { return screen->commentHeaderView->commentLabel->text(); }
    const std::string& rightHeader() const { return screen->commentHeaderView->rightLabel2->text(); }
    UITextField& field() const { return *screen->commentTextView->textField; }

    // Null when the cell is of another type, so callers that use the result directly rely on the
    // row being there.
    std::shared_ptr<MovieDetailTableViewCell> rowAt(int row) const {
        return std::dynamic_pointer_cast<MovieDetailTableViewCell>(
            screen->tableView->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }

    // Types `text` into the bar and presses its send key.
    void send(const std::string& text) {
        // Returns before the server has answered, so callers wait for a sign of the outcome: a
        // hidden bar, a message or a recorded request.
        field().typeText(text);
        field().pressReturn();
    }

    std::shared_ptr<AppDelegate> app;
    std::shared_ptr<DiscussViewController> screen;
};

}  // namespace

TEST_F(DiscussScreenTest, AnItemWithoutCommentsSaysSoAndOffersNoMore) {
    answerPages({}, 0);
    open();
    EXPECT_EQ(screen->title(), "评论");
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(screen->noCommentView->isHidden());
    EXPECT_NE(ScreenInspector::findViewWithText("暂无评论"), nullptr);
    EXPECT_EQ(header(), "0");
    EXPECT_EQ(rightHeader(), "收藏 4  赞 5");
    EXPECT_FALSE(footerShown());
    EXPECT_EQ(shownMessage(), "") << "an empty first page says nothing";
    EXPECT_EQ(screen->tableView->contentInset().top, 64);
}

// A page that came to nothing is told by its own words, never as an item without comments.
TEST_F(DiscussScreenTest, AFailedFirstPageIsNotToldAsNoComments) {
    // The answer is an HTML error page with status 500, so the list gets no comment count at all,
    // not a count of zero.
    server.reply("/Index", "GetCommentList",
                 ScriptedReply::raw(500, "text/html", "<h1>Internal Server Error</h1>"));
    open();
    EXPECT_EQ(rows(), 0);
    // Zero rows look the same here as for an item without comments; this view and its text are
    // what tell the two apart.
    EXPECT_TRUE(screen->noCommentView->isHidden());
    EXPECT_EQ(ScreenInspector::findViewWithText("暂无评论"), nullptr);
    EXPECT_EQ(shownMessage(), "网络连接失败");
}

TEST_F(DiscussScreenTest, TwelveCommentsComeTenThenTwelveThenNoMore) {
    // The ranges include both ends: page one holds ten comments and page two holds two, which
    // makes the total of 12.
    answerPages({comments(1, 10), comments(11, 12)}, 12);
    open(12);
    EXPECT_EQ(rows(), 10);
    EXPECT_TRUE(footerShown());
    EXPECT_TRUE(screen->noCommentView->isHidden());
    EXPECT_EQ(header(), "12");
    EXPECT_EQ(rowAt(0)->firstLabel->text(), "作者101");
    EXPECT_EQ(screen->tableView->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).size.height,
              18 + 70);

    // Reaching the end loads page two, so 10 rows become 12. That page is short, yet the footer
    // stays.
    ASSERT_TRUE(ScreenInspector::scrollToEnd());
    settle();
    EXPECT_EQ(rows(), 12);
    EXPECT_TRUE(footerShown());

    // The next pull finds nothing beyond the twelve. Only this empty page brings the message and
    // hides the footer, and the page index then stands at 3.
    ASSERT_TRUE(ScreenInspector::scrollToEnd());
    settle();
    EXPECT_EQ(rows(), 12);
    EXPECT_EQ(shownMessage(), "没有更多内容");
    EXPECT_FALSE(footerShown());
    EXPECT_EQ(screen->viewModel()->discussRequestModel->pageIndex, "3");

    // A pull-down replaces the list rather than adding to it: 12 rows go back to the 10 of page
    // one.
    ASSERT_TRUE(ScreenInspector::pullToRefresh());
    settle();
    EXPECT_EQ(rows(), 10);
    EXPECT_TRUE(footerShown()) << "a pull-down offers more again";
}

TEST_F(DiscussScreenTest, AReplyAnswersItsRowAndTheCommentButtonAnswersNobody) {
    answerPages({comments(1, 3)}, 3);
    answerPosts(1);
    open(3);
    EXPECT_FALSE(screen->commentTextView->isHidden()) << "the bar is offered at once";
    EXPECT_EQ(field().placeholder(), "");
    EXPECT_EQ(screen->parentId, "0");

    // Row 1 is the second comment, so the placeholder names 作者102 and the post below carries
    // parentId 2.
    rowAt(1)->replyButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_FALSE(screen->commentTextView->isHidden());
    EXPECT_TRUE(field().isFirstResponder());
    EXPECT_EQ(field().placeholder(), "回复@作者102:");
    ASSERT_TRUE(field().attributedPlaceholder());
    EXPECT_EQ(field().attributedPlaceholder()->attributes().foregroundColor, UIColor::grayColor());
    send("同意");
    EXPECT_FALSE(screen->commentTextView->isHidden()) << "the text stays until the school has it";
    // The bar hides only once the post is accepted, so the request is certain to be recorded by
    // the checks that follow.
    runUntil([&] { return screen->commentTextView->isHidden(); });
    EXPECT_EQ(field().text(), "");
    ASSERT_EQ(requestsOf(kAddComment).size(), 1u);
    EXPECT_EQ(requestsOf(kAddComment)[0].field("parentId"), "2");

    screen->horizontalView->commentButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(field().placeholder(), "");
    // The comment button clears the parent left by the reply. An empty parent is still sent as
    // "0", the value the screen opened with.
    EXPECT_EQ(screen->parentId, std::nullopt);
    send("再说一句");
    runUntil([&] { return requestsOf(kAddComment).size() == 2; });
    EXPECT_EQ(requestsOf(kAddComment)[1].field("parentId"), "0");
    runUntil([&] { return screen->commentTextView->isHidden(); });
    settle();
}

TEST_F(DiscussScreenTest, APostRaisesTheHeaderAndReloadsPageOne) {
    answerPages({comments(1, 10), comments(11, 12)}, 12);
    answerPosts(1);
    open(12);
    ASSERT_TRUE(ScreenInspector::scrollToEnd());
    settle();
    ASSERT_EQ(rows(), 12);
    // Forgets the list requests made so far, so that the first one found below is the reload after
    // the post.
    server.clearRequests();

    screen->horizontalView->commentButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
    send("好");
    // The accepted post raises the header from 12 to 13 before the reload. The reload's scripted
    // total then sets it back to 12, so 13 has to be caught first.
    runUntil([&] { return header() == "13"; });
    runUntil([&] { return !requestsOf(kCommentList).empty(); });
    settle();
    EXPECT_EQ(requestsOf(kCommentList)[0].field("pageindex"), "1");
    EXPECT_EQ(rows(), 10) << "no row twice";
    EXPECT_EQ(header(), "12");
}

TEST_F(DiscussScreenTest, ARefusedPostIsTold) {
    answerPages({comments(1, 3)}, 3);
    answerPosts(0, "评论含有敏感词");
    open(3);
    send("好");
    runUntil([&] { return !shownMessage().empty(); });
    EXPECT_EQ(shownMessage(), "评论含有敏感词");
    EXPECT_EQ(header(), "3");
}

TEST_F(DiscussScreenTest, ATextTheSchoolDidNotTakeStaysInTheBar) {
    answerPages({comments(1, 3)}, 3);
    for (const FailedPost& c : failedPosts()) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's message; otherwise the wait below would end at once on old
        // words.
        KAVOHudUtils::shareInstance().reset();
        server.reply("/Index", kAddComment, c.reply);
        open(3);
        send("没发出去");
        runUntil([&] { return !shownMessage().empty(); });
        EXPECT_EQ(shownMessage(), c.message);
        EXPECT_EQ(field().text(), "没发出去");
        EXPECT_FALSE(screen->commentTextView->isHidden());
    }
}

TEST_F(DiscussScreenTest, ATapOrAScrollHidesTheBarAndKeepsTheText) {
    answerPages({comments(1, 10), comments(11, 12)}, 12);
    open(12);
    field().typeText("写了一半");
    screen->commentTableViewTouchInSide();
    EXPECT_TRUE(screen->commentTextView->isHidden());
    EXPECT_FALSE(field().isFirstResponder());
    EXPECT_EQ(field().text(), "写了一半");

    screen->horizontalView->commentButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_FALSE(screen->commentTextView->isHidden());
    // No settle() follows, so the bar must hide on the scroll itself and not on the arrival of
    // page two.
    ASSERT_TRUE(ScreenInspector::scrollToEnd());
    EXPECT_TRUE(screen->commentTextView->isHidden());
    EXPECT_EQ(field().text(), "写了一半");
    EXPECT_TRUE(screen->commentTextView->sendButton->isEnabled()) << "the kept text can still be sent";
}

TEST_F(DiscussScreenTest, TheScreenOpensWritingWithTheBarOnTheKeyboardUntilATapOnTheList) {
    answerPages({}, 0);
    open();
    EXPECT_TRUE(field().isFirstResponder()) << "the keyboard comes up as the screen shows";
    EXPECT_TRUE(UIKeyboard::window());
    EXPECT_FALSE(screen->commentTextView->isHidden());
    // A negative y lifts the bar by 216 points; closing the keyboard must bring it back to the
    // identity transform.
    EXPECT_EQ(screen->commentTextView->transform(), CGAffineTransformMakeTranslation(0, -216));
    auto collect = screen->horizontalView->collectButton;
    EXPECT_FALSE(ScreenInspector::isReachable(collect)) << "the keyboard lies over the buttons";

    // Unlike a direct call of the handler, this goes through the screen, so the touch has to reach
    // the list.
    ASSERT_TRUE(ScreenInspector::tap(screen->commentHeaderView->commentLabel)) << "a tap on the list";
    EXPECT_TRUE(screen->commentTextView->isHidden());
    EXPECT_FALSE(UIKeyboard::window());
    EXPECT_EQ(screen->commentTextView->transform(), CGAffineTransformIdentity);
    EXPECT_TRUE(ScreenInspector::isReachable(collect));

    screen->horizontalView->commentButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(screen->commentTextView->transform(), CGAffineTransformMakeTranslation(0, -216));
}

TEST_F(DiscussScreenTest, FavouriteWaitsForItsAnswerAndARejectionPutsItBack) {
    answerPages({}, 0);
    open();
    // The cast is unchecked and relies on the fixture's item being a DataListModel.
    auto resource = std::static_pointer_cast<DataListModel>(item);
    auto& button = *screen->horizontalView->collectButton;
    server.reply("/Index", "AddFileStore", ScriptedReply::json(Value::Dictionary{{"State", 1}}));
    button.sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_FALSE(button.isEnabled()) << "one request at a time";
    // The button was disabled on the press, so its being enabled again marks the answer's arrival.
    runUntil([&] { return button.isEnabled(); });
    auto add = requestsOf("AddFileStore");
    ASSERT_EQ(add.size(), 1u);
    EXPECT_EQ(add[0].field("filetype"), "1");
    EXPECT_EQ(add[0].field("code"), "C1501");
    EXPECT_TRUE(button.isSelect());
    // The accepted favourite takes the count from 4 to 5, and the model, the counters and the
    // header must agree.
    EXPECT_EQ(resource->storedCount, 5);
    EXPECT_EQ(counters->hasStored, 1);
    EXPECT_EQ(rightHeader(), "收藏 5  赞 5");

    // Pressing a selected button asks to delete the favourite. State 0 refuses, so the count stays
    // at 5 and does not fall to 4.
    server.reply("/Index", "DeleteFileStore",
                 ScriptedReply::json(Value::Dictionary{{"State", 0}, {"Error", "取消失败"}}));
    button.sendActionsForControlEvents(UIControlEventTouchUpInside);
    runUntil([&] { return button.isEnabled(); });
    EXPECT_EQ(requestsOf("DeleteFileStore").size(), 1u);
    EXPECT_TRUE(button.isSelect()) << "a refused cancel stays a favourite";
    EXPECT_EQ(resource->hasStored, 1);
    EXPECT_EQ(rightHeader(), "收藏 5  赞 5");
}

TEST_F(DiscussScreenTest, ARejectedFavouriteStaysAtItsCount) {
    answerPages({}, 0);
    open();
    auto resource = std::static_pointer_cast<DataListModel>(item);
    auto& button = *screen->horizontalView->collectButton;
    server.reply("/Index", "AddFileStore",
                 ScriptedReply::json(Value::Dictionary{{"State", 0}, {"Error", "收藏失败"}}));
    button.sendActionsForControlEvents(UIControlEventTouchUpInside);
    runUntil([&] { return button.isEnabled(); });
    EXPECT_FALSE(button.isSelect());
    // The count must end at the 4 it started from, whatever the button showed while it waited.
    EXPECT_EQ(resource->storedCount, 4);
    EXPECT_EQ(resource->hasStored, 0);
    EXPECT_EQ(counters->hasStored, 0);
    EXPECT_EQ(rightHeader(), "收藏 4  赞 5");
}
