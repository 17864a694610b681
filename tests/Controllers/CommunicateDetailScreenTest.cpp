/*
 * Drives the comment thread of an activity item: its paging, its portraits, replies to a row, and
 * replies that are refused or lost. The set-up stores one item and scripts the avatar service;
 * each test then scripts its comment pages and calls open(), in that order, as opening asks for
 * page 1. The tests act through the list, the row buttons and the text field, and compare what
 * shows with the requests the server recorded. Those records are cleared before a post, so that
 * the first one found belongs to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Controllers/Chat/CommunicateDetailViewController.h"
#include "Platform/PullToRefresh/ScrollViewRefresh.h"
#include "Platform/UIKit/ListActions.h"
#include "Utils/Chat/ActivityItems.h"
#include "Utils/KAVOCacheManage.h"
#include "Views/MovieDetailTableViewCell.h"
#include "support/ChatScreenFixture.h"
#include "support/CommentPages.h"

namespace {

const char* const kCommentList = "GetCommentList";
const char* const kAddComment = "AddComment";

// The thread behind the student's one activity item, over a course service that answers comment
// pages from a script and an avatar service that knows every author.
class CommunicateDetailScreenTest : public ChatScreenFixture {
protected:
    void SetUp() override {
        ChatScreenFixture::SetUp();
        showMessages();
        // The cache is shared by the whole process, so it is emptied before and after each test; a
        // portrait left over would keep the next test's rows from asking the service.
        KAVOCacheManage::sharedInstance().portraitDict.clear();
        server.reply("/API_User/avatar", "", [](const RecordedRequest& request) {
            return ScriptedReply::raw(200, "text/plain",
                                      "http://img/" + request.queryValue("userId").value_or(""));
        });
        storeActivityItem(kUserId, "李老师", "1700000000000");
    }

    void TearDown() override {
        KAVOCacheManage::sharedInstance().portraitDict.clear();
        ChatScreenFixture::TearDown();
    }

    // Comments `first` to `last`; every fifth answers 李雷.
    static Value comments(int first, int last) {
        Value::Array rows;
        Value plain = commentRows(first, last);
        for (const Value& row : plain.array()) {
            Value::Dictionary comment = row.dictionary();
            // Among comments 1 to 10, numbers 5 and 10 are replies, so row 4 of the first page is
            // one.
            if (comment["Id"].integer() % 5 == 0) comment["ReplyTo"] = "李雷";
            rows.push_back(std::move(comment));
        }
        return rows;
    }

    void answerPages(std::vector<Value> pages, int64_t total) {
        answerCommentPages(server, std::move(pages), total);
    }

    void open() {
        // Relies on the item stored in SetUp; front() of an empty list would be undefined.
        auto record = currentUserActivityItems().front();
        screen = std::make_shared<CommunicateDetailViewController>(
            create<CommunicateDetailViewModel>(app->services, Value(record)));
        show(screen);
        settle();
    }

    // Until the page asked for has been drawn.
    void settle() {
        // One turn first lets the load begin. Before that the command is still enabled and neither
        // end of the list is refreshing, so the wait below would be over at once.
        RunLoop::main().runOnce();
        runUntil([&] {
            auto table = screen->tableView();
            return screen->viewModel()->requestDataCommand->isEnabled() &&
                   !refreshHeader(*table)->isRefreshing() && !refreshFooter(*table)->isRefreshing();
        });
        RunLoop::main().runOnce();
    }

    // Posts and page requests go to the same path, so they are told apart by their operation.
    std::vector<RecordedRequest> requestsOf(const std::string& operation) const {
        std::vector<RecordedRequest> found;
        for (const auto& request : server.requests()) {
            if (request.operation() == operation) found.push_back(request);
        }
        return found;
    }

    int rows() const { return screen->tableView()->numberOfRowsInSection(0); }
    bool footerShown() const { return !refreshFooter(*screen->tableView())->isHidden(); }
    UITextField& field() const { return *screen->commentTextView->textField; }
    // Gives null for a row that has no cell at the moment, for instance one scrolled out of view.
    std::shared_ptr<MovieDetailTableViewCell> rowAt(int row) const {
        return std::dynamic_pointer_cast<MovieDetailTableViewCell>(
            screen->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }
    void send(const std::string& text) {
        field().typeText(text);
        field().pressReturn();
    }

    std::shared_ptr<CommunicateDetailViewController> screen;
};

}  // namespace

TEST_F(CommunicateDetailScreenTest, TheItemsTitleTopsItsCommentsWhichComeTenAPage) {
    // Twelve comments in pages of ten: the first page is full, the second brings 2, and a third
    // request finds nothing.
    answerPages({comments(1, 10), comments(11, 12)}, 12);
    open();
    EXPECT_EQ(screen->articleTitleLabel->text(), "函数的单调性讲义");
    EXPECT_EQ(screen->title(), "评论 12");
    ASSERT_EQ(rows(), 10);
    EXPECT_TRUE(footerShown());
    EXPECT_EQ(rowAt(0)->firstLabel->text(), "作者101");
    EXPECT_EQ(rowAt(0)->secondLabel->text(), "2016-03-01 08:00:00");
    EXPECT_EQ(rowAt(4)->commentLabel->text(), "回复@李雷: 评论5");
    EXPECT_EQ(screen->tableView()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).size.height,
              18 + 70);
    auto list = requestsOf(kCommentList);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].field("sourceid"), "501");
    EXPECT_EQ(list[0].field("sourcetype"), "1");
    EXPECT_EQ(list[0].field("sourceattr"), "class");
    EXPECT_EQ(list[0].field("pagesize"), "10");

    ASSERT_TRUE(ScreenInspector::scrollToEnd());
    settle();
    EXPECT_EQ(rows(), 12);
    // A short page does not end the list: the footer still offers more after 2 rows out of 10.
    EXPECT_TRUE(footerShown());

    // Page 3 is empty. The rows stay as they were, the person is told there is no more, and the
    // footer goes away.
    ASSERT_TRUE(ScreenInspector::scrollToEnd());
    settle();
    EXPECT_EQ(rows(), 12);
    EXPECT_EQ(shownMessage(), "没有更多数据");
    EXPECT_FALSE(footerShown());
    EXPECT_EQ(*screen->viewModel()->requestModel->pageIndex, "3");

    ASSERT_TRUE(ScreenInspector::pullToRefresh());
    settle();
    // Pulling down starts over from page 1, which replaces the 12 rows with 10 and does not add to
    // them.
    EXPECT_EQ(rows(), 10);
    EXPECT_TRUE(footerShown()) << "a pull-down offers more again";
}

TEST_F(CommunicateDetailScreenTest, PortraitsComeFromTheCacheOrTheAvatarServiceWhichTheThreadDoesNotCache) {
    KAVOCacheManage::sharedInstance().portraitDict["101"] = "http://cached/101";
    answerPages({comments(1, 2)}, 2);
    open();
    EXPECT_EQ(rowAt(0)->headImageView->imageURL(), "http://cached/101");
    // The cached portrait is there as soon as the thread has opened, while this one waits for the
    // service's answer.
    runUntil([&] { return rowAt(1)->headImageView->imageURL() == "http://img/102"; });
    std::vector<std::string> asked;
    for (const auto& request : server.requests()) {
        if (request.path == "/API_User/avatar") asked.push_back(request.queryValue("userId").value_or(""));
    }
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "101"), 0) << "a cached portrait is not asked for";
    // At least once and not exactly once: the answer is not cached, so a row that is set up again
    // may ask again.
    EXPECT_GE(std::count(asked.begin(), asked.end(), "102"), 1);
    EXPECT_EQ(KAVOCacheManage::sharedInstance().portraitDict.count("102"), 0u);
}

TEST_F(CommunicateDetailScreenTest, AReplyAnswersItsRowAndAGoneKeyboardLeavesAnEmptyInputForTheItem) {
    answerPages({comments(1, 3)}, 3);
    server.reply("/Index", kAddComment,
                 ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", Value()}}));
    open();
    EXPECT_FALSE(screen->commentTextView->isHidden());
    // The bar is 50 high and ends at the bottom of the screen, so it starts at 518.
    EXPECT_EQ(screen->commentTextView->frame(), CGRectMake(0, 568 - 50, 320, 50));

    // Row 1 is comment 2, by author 102. The tap must put the name in the placeholder and the
    // comment's id in the post's parentId.
    rowAt(1)->replyButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_TRUE(field().isFirstResponder());
    EXPECT_EQ(field().placeholder(), "回复@作者102:");
    // Moves the bar up by 216, from 518 to 302.
    EXPECT_EQ(screen->commentTextView->transform(), CGAffineTransformMakeTranslation(0, -216))
        << "the bar rides on the keyboard";
    server.clearRequests();
    send("同意");
    // The reload is sent only after the post has been accepted, so both requests are waited for
    // before the input is checked.
    runUntil([&] { return !requestsOf(kAddComment).empty() && !requestsOf(kCommentList).empty(); });
    EXPECT_EQ(field().text(), "") << "emptied once the post is taken";
    EXPECT_EQ(field().placeholder(), "");
    EXPECT_EQ(screen->parentId, "0");
    EXPECT_EQ(screen->commentTextView->transform(), CGAffineTransformIdentity);
    auto post = requestsOf(kAddComment)[0];
    EXPECT_EQ(post.field("parentId"), "2");
    EXPECT_EQ(post.field("comment"), "同意");
    EXPECT_EQ(post.field("sourceId"), "501");
    EXPECT_EQ(post.field("username"), kStudentName);
    EXPECT_EQ(requestsOf(kCommentList)[0].field("pageindex"), "1") << "a sent reply reloads page 1";
    settle();

    // A half-written reply is dropped in both ways. Text, placeholder, focus and send button must
    // all go back, or the next post would go to comment 3, whose row was tapped.
    for (bool byScrolling : {false, true}) {
        SCOPED_TRACE(byScrolling ? "a scroll" : "the keyboard going");
        rowAt(2)->replyButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
        field().typeText("写了一半");
        if (byScrolling) {
            ASSERT_TRUE(ScreenInspector::scrollToEnd());
        } else {
            field().resignFirstResponder();
        }
        EXPECT_EQ(field().text(), "");
        EXPECT_EQ(field().placeholder(), "");
        EXPECT_FALSE(field().isFirstResponder());
        EXPECT_FALSE(screen->commentTextView->sendButton->isEnabled());
        settle();
    }
    server.clearRequests();
    // No row is tapped this time, so the parentId of "0" below stands for a comment on the item
    // itself.
    send("再说一句");
    runUntil([&] { return !requestsOf(kAddComment).empty() && !requestsOf(kCommentList).empty(); });
    EXPECT_EQ(requestsOf(kAddComment)[0].field("parentId"), "0") << "the next post goes to the item";
    settle();
}

TEST_F(CommunicateDetailScreenTest, ARefusedOrLostReplyIsToldAndKeepsItsTextAndWhomItAnswers) {
    answerPages({comments(1, 3)}, 3);
    open();
    struct Case {
        const char* name;
        ScriptedReply reply;
        const char* told;
    };
    // The refused post comes back as a normal reply with State 0, and its own error text is shown.
    // The lost one is an HTTP 500 without such a text, so a general message is shown.
    const Case cases[] = {
        {"refused",
         ScriptedReply::json(Value::Dictionary{{"State", 0}, {"Error", "评论含有敏感词"}, {"Data", Value()}}),
         "评论含有敏感词"},
        {"lost", ScriptedReply::raw(500, "text/plain", "down"), "网络请求失败"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the last message shown; with one left from the case before, the wait for a
        // message would end before this post was answered.
        KAVOHudUtils::shareInstance().reset();
        server.reply("/Index", kAddComment, c.reply);
        server.clearRequests();
        rowAt(1)->replyButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
        send("断网回复");
        runUntil([&] { return !shownMessage().empty(); });
        EXPECT_EQ(shownMessage(), c.told);
        EXPECT_EQ(field().text(), "断网回复");
        EXPECT_EQ(field().placeholder(), "回复@作者102:");
        EXPECT_EQ(screen->parentId, "2");
        EXPECT_TRUE(field().isFirstResponder());
        EXPECT_TRUE(screen->commentTextView->sendButton->isEnabled()) << "the kept text can be sent again";
        EXPECT_EQ(rows(), 3);
        EXPECT_TRUE(requestsOf(kCommentList).empty()) << "nothing to reload";
        // The text was kept on purpose, so it is cleared by hand, or it would run into what is
        // typed next. This leaves the reply's parentId as it is.
        field().setText("");
    }

    server.reply("/Index", kAddComment,
                 ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", Value()}}));
    server.clearRequests();
    // No reply button is tapped here: the post goes to comment 2 because the failed attempt before
    // it left parentId at "2".
    field().typeText("再试一次");
    field().pressReturn();
    runUntil([&] { return !requestsOf(kAddComment).empty() && !requestsOf(kCommentList).empty(); });
    EXPECT_EQ(requestsOf(kAddComment)[0].field("comment"), "再试一次");
    EXPECT_EQ(requestsOf(kAddComment)[0].field("parentId"), "2") << "still the reply it was";
    EXPECT_EQ(field().text(), "");
    // Only an accepted post puts the input back to addressing the item.
    EXPECT_EQ(screen->parentId, "0");
    settle();
}
