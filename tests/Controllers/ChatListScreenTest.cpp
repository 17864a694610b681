/*
 * Drives the conversation list screen through the shared chat client and checks what the user
 * would see: row markers, badges, times, order, the activity header and the screens that taps
 * open. Incoming messages go into the client, a list is pushed with showList(), and row() finds
 * the cell of one conversation by its target id. Delivery and navigation may need turns of the run
 * loop, so tests wait with runUntil before they check such results. The navigation stack and the
 * shared client carry over between the rounds of a loop, so rounds pop what they pushed, and those
 * that depend on message or unread counts use a target of their own.
 */
#include <gtest/gtest.h>

#include "Controllers/Chat/ChatGroupViewController.h"
#include "Controllers/Chat/ChatListViewController.h"
#include "Controllers/Chat/ChatSystemViewController.h"
#include "Controllers/Chat/PrivateConversationViewController.h"
#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/PopMenu/PopMenu.h"
#include "Utils/Chat/ActivityItems.h"
#include "support/ChatScreenFixture.h"

namespace {

const UIColor kMarkerColor = UIColor::colorWithRed(0.72, 0.06, 0.09, 1);

class ChatListScreenTest : public ChatScreenFixture {
protected:
    // Pushes a new list on every call, so a caller that loops has to pop it again. The table is
    // laid out before returning so that its cells can be looked up straight away.
    std::shared_ptr<ChatListViewController> showList() {
        auto list = std::make_shared<ChatListViewController>();
        show(list);
        list->conversationListTableView->layoutIfNeeded();
        return list;
    }

    // The index in the data source doubles as the row number in section 0, so the table must be
    // laid out for the current data. The result is null both when no conversation has this target
    // and when the table gives no conversation cell for it, so callers assert on it before use.
    std::shared_ptr<ChatConversationCell> row(const ChatListViewController& list, const std::string& target) {
        for (size_t i = 0; i < list.conversationListDataSource.size(); ++i) {
            if (list.conversationListDataSource[i].targetId != target) continue;
            return std::dynamic_pointer_cast<ChatConversationCell>(
                list.conversationListTableView->cellForRowAtIndexPath({0, static_cast<int>(i)}));
        }
        return nullptr;
    }
};

// The unread count selects the newest texts, and only those are searched. In the second case three
// texts with 2 unread leave "大家好" and "明天见" in the window, so the older mention does not mark the
// row. The next two cases expect no mark when the name ends the text or is followed by a comma; in
// the marked case a space follows it.
TEST_F(ChatListScreenTest, AGroupRowIsMarkedOnlyWhileOneOfItsUnreadTextsMentionsTheStudent) {
    struct Case {
        const char* name;
        std::vector<std::string> textsOldestFirst;
        int unread;
        bool marked;
    };
    const Case cases[] = {
        {"a mention among three unread", {"大家好", "@王小卡 交作业", "明天见"}, 3, true},
        {"a mention older than the unread ones", {"@王小卡 交作业", "大家好", "明天见"}, 2, false},
        {"the name ending the text", {"找@王小卡"}, 1, false},
        {"the name followed by a comma", {"@王小卡，来一下"}, 1, false},
        {"nothing unread", {"@王小卡 交作业"}, 0, false},
    };
    int group = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Targets run from G1 to G5, so texts and counts of an earlier case cannot reach a later
        // one.
        std::string target = "G" + std::to_string(++group);
        for (const std::string& text : c.textsOldestFirst)
            receiveText(ChatConversationType::Group, target, text);
        // Set after the texts have arrived, because an arriving message raises the count by itself
        // and would disturb the value the case asks for.
        ChatClient::shared().setUnreadCount(ChatConversationType::Group, target, c.unread);
        auto list = showList();
        auto cell = row(*list, target);
        ASSERT_TRUE(cell);
        // The expected marker ends with a space, which is part of the label's text.
        EXPECT_EQ(cell->messageTypeLabel->text(), c.marked ? "[有人@我] " : "");
        if (c.marked) {
            EXPECT_EQ(cell->messageTypeLabel->textColor(), kMarkerColor);
        }
        navigation()->popViewControllerAnimated(false);
    }
}

// The text has the same form that marks a group row, name and following space included, so only
// the conversation type can keep the marker away.
TEST_F(ChatListScreenTest, APrivateRowNeverShowsTheMarker) {
    receiveText(ChatConversationType::Private, "rc40001", "@王小卡 你好");
    auto list = showList();
    auto cell = row(*list, "rc40001");
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->messageTypeLabel->text(), "");
}

TEST_F(ChatListScreenTest, RowsOpenTheScreenOfTheirKindWithTheConversationsTitle) {
    // This conversation is received as Private, just like rc40001, so the type alone cannot decide
    // which screen its row opens.
    SystemUpdateMessage update;
    update.content = "";
    // The extra field is a JSON string of its own, serialized before the message around it is
    // encoded.
    update.extra =
        toJsonString(Value::Dictionary{{"updateType", 2}, {"description", "新版本"}, {"url", "http://x"}});
    receive(ChatConversationType::Private, "系统通知", SystemUpdateMessage::getObjectName(), update.encode());
    receiveText(ChatConversationType::Private, "rc40001", "你好");
    receiveText(ChatConversationType::Group, "C1601", "大家好");
    struct Case {
        const char* target;
        const char* screen;
    };
    for (const Case& c :
         {Case{"系统通知", "ChatSystemViewController"}, Case{"rc40001", "PrivateConversationViewController"},
          Case{"C1601", "ChatGroupViewController"}}) {
        SCOPED_TRACE(c.target);
        auto list = showList();
        // The row is searched by target instead of assuming a position, since this test does not
        // settle the order of the three conversations.
        for (size_t i = 0; i < list->conversationListDataSource.size(); ++i) {
            if (list->conversationListDataSource[i].targetId == c.target)
                list->conversationListTableView->tapRowAtIndexPath({0, static_cast<int>(i)});
        }
        runUntil([&] { return topScreen()->className() == c.screen; });
        auto conversation = std::dynamic_pointer_cast<ChatConversationViewController>(topScreen());
        ASSERT_TRUE(conversation);
        EXPECT_EQ(conversation->targetId, c.target);
        // The expected title is the target id itself for all three kinds of row.
        EXPECT_EQ(conversation->title(), c.target);
        // Removes both the conversation and the list below it, so the next round starts from the
        // root.
        navigation()->popToRootViewControllerAnimated(false);
    }
}

// The list is already showing when the second message comes, so the row has to change without a
// new list being made. The size check afterwards proves that the existing row was updated and no
// second one added for the same target.
TEST_F(ChatListScreenTest, AnArrivingPrivateMessageRefreshesItsPrivateRow) {
    receiveText(ChatConversationType::Private, "rc40001", "你好");
    auto list = showList();
    receiveText(ChatConversationType::Private, "rc40001", "明天见");
    // The emptiness test must come first, as front() on an empty vector is undefined.
    runUntil([&] {
        return !list->conversationListDataSource.empty() &&
               list->conversationListDataSource.front().latestMessage->content->conversationDigest() ==
                   "明天见";
    });
    ASSERT_EQ(list->conversationListDataSource.size(), 1u);
    EXPECT_EQ(list->conversationListDataSource.front().conversationType, ChatConversationType::Private);
}

TEST_F(ChatListScreenTest, TheHeaderCountsUnreadItemsAndATapMarksThemReadThenOpensTheFeed) {
    // Of these three items only the one from 李老师 counts towards the badge: the first is stored
    // with a last argument of 1, and the third belongs to another user id.
    storeActivityItem(kUserId, "张小雨", "1700000000000", 1);
    storeActivityItem(kUserId, "李老师", "1700000100000");
    storeActivityItem("someone-else", "陈一鸣", "1700000200000");
    auto list = showList();
    auto header = list->headView;
    ASSERT_TRUE(header);
    EXPECT_EQ(header->badgeView->badgeText(), "1");
    EXPECT_FALSE(header->messageLabel->isHidden());
    EXPECT_EQ(header->messageLabel->text(), "李老师回复了你的评论");

    storeActivityItem(kUserId, "陈一鸣", "1700000200000");
    // The run loop is not turned between this post and the checks below, so the header must have
    // taken the new rows by the time the post returns. The badge goes from 1 to 2 and the label
    // moves on to the newest item.
    NotificationCenter::defaultCenter().postNotificationName(
        RongIMDataSource::dynamicNotificationUpdate, nullptr,
        Value::Dictionary{{"data", [] {
                               Value::Array rows;
                               for (auto& item : currentUserActivityItems()) rows.push_back(Value(item));
                               return rows;
                           }()}});
    EXPECT_EQ(header->badgeView->badgeText(), "2");
    EXPECT_EQ(header->messageLabel->text(), "陈一鸣回复了你的评论");

    ASSERT_TRUE(ScreenInspector::tapText("陈一鸣回复了你的评论"));
    runUntil([&] { return topScreen()->className() == "CommunicateViewController"; });
    // Opening the feed must leave no unread item for this user, while the other user's item stays
    // unread. The second count guards against an update that ignores myId.
    EXPECT_EQ(MyCommentRecord::countOfEntitiesWithPredicate(
                  Predicate::predicateWithFormat("myId = %@ AND isRead = %@", kUserId, "0")),
              0u);
    EXPECT_EQ(MyCommentRecord::countOfEntitiesWithPredicate(
                  Predicate::predicateWithFormat("myId = %@ AND isRead = %@", "someone-else", "0")),
              1u);

    // Going back must reveal the same list object, and the header captured earlier is checked
    // again: with nothing unread, its badge text is empty and both label and portrait are hidden.
    navigation()->popViewControllerAnimated(false);
    runUntil([&] { return topScreen() == list; });
    EXPECT_EQ(header->badgeView->badgeText(), "");
    EXPECT_TRUE(header->messageLabel->isHidden());
    EXPECT_TRUE(header->portraitImageView->isHidden());
}

TEST_F(ChatListScreenTest, TheMenuOpensTheClassmatesAndTheTeachers) {
    for (auto [entry, screen] :
         {std::pair{"我的同学", "MyClassmatesViewController"}, {"我的老师", "MyTeachersViewController"}}) {
        SCOPED_TRACE(entry);
        auto list = showList();
        ASSERT_TRUE(ScreenInspector::tapText("icon_add_msg"));
        ASSERT_TRUE(ScreenInspector::tapText(entry));
        // The init capture copies the structured binding, since not all compilers let a lambda
        // capture one directly.
        runUntil([&, screen = screen] { return topScreen()->className() == screen; });
        EXPECT_FALSE(PopMenu::shownMenu());
        navigation()->popToRootViewControllerAnimated(false);
    }
}

TEST_F(ChatListScreenTest, PinnedConversationsComeFirstThenTheMostRecentlyActive) {
    auto& chat = ChatClient::shared();
    // Delivers a text with a chosen sent time and waits until the stored history has grown. The
    // count is taken before sending, and the limit of 1000 must stay above the number of messages
    // per target, or the growth could not be seen.
    auto arrive = [&](const std::string& target, const std::string& text, int64_t sentTime) {
        size_t before = chat.getLatestMessages(ChatConversationType::Private, target, 1000).size();
        chat.simulateReceivedMessage({ChatConversationType::Private, target, target,
                                      ChatTextMessage::getObjectName(), ChatTextMessage(text).encode(),
                                      sentTime});
        runUntil([&] {
            return chat.getLatestMessages(ChatConversationType::Private, target, 1000).size() > before;
        });
    };
    auto targets = [](const ChatListViewController& list) {
        std::vector<std::string> shown;
        for (const ChatConversation& row : list.conversationListDataSource) shown.push_back(row.targetId);
        return shown;
    };
    arrive("rc40001", "一", 1700000001000);
    arrive("rc40002", "二", 1700000002000);
    arrive("rc40003", "三", 1700000003000);
    chat.setConversationToTop(ChatConversationType::Private, "rc40001", true);
    auto list = showList();
    // rc40001 leads although its message is the oldest, because it is pinned. The others follow by
    // time, 1700000003000 before 1700000002000.
    EXPECT_EQ(targets(*list), (std::vector<std::string>{"rc40001", "rc40003", "rc40002"}));

    arrive("rc40002", "四", 1700000004000);
    // arrive() only waits for the store, so this waits for the list to show the new text. It looks
    // at the digest and not at the position, which leaves the order to the check below.
    runUntil([&] {
        for (const ChatConversation& row : list->conversationListDataSource) {
            if (row.targetId == "rc40002") return row.latestMessage->content->conversationDigest() == "四";
        }
        return false;
    });
    EXPECT_EQ(targets(*list), (std::vector<std::string>{"rc40001", "rc40002", "rc40003"}));
}

// A row tells a message of another day by its day, never by a clock time that reads as today's.
TEST_F(ChatListScreenTest, ARowTellsTodaysClockTimeYesterdayOrTheDateOfAnOlderMessage) {
    Calendar calendar = Calendar::currentCalendar();
    auto at = [&](int month, int day, int hour, int minute) {
        return calendar.dateFromComponents(
            {.year = 2026, .month = month, .day = day, .hour = hour, .minute = minute});
    };
    // Ten past midnight separates calendar days from elapsed hours: 23:30 is only 40 minutes
    // earlier yet counts as yesterday. Midnight of the 14th, 24 hours and 10 minutes back, is
    // still yesterday, while one minute before that gives the date.
    const Date now = at(12, 15, 0, 10);
    const struct {
        Date sent;
        const char* shown;
    } cases[] = {
        {at(12, 15, 0, 5), "00:05"},        {at(12, 14, 23, 30), "昨天"},    {at(12, 14, 0, 0), "昨天"},
        {at(12, 13, 23, 59), "2026/12/13"}, {at(9, 1, 0, 55), "2026/09/01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChatConversationCell::sentTimeText(c.sent, now), c.shown) << c.shown;

    auto& chat = ChatClient::shared();
    chat.simulateReceivedMessage({ChatConversationType::Private, "rc40001", "rc40001",
                                  ChatTextMessage::getObjectName(), ChatTextMessage("早").encode(),
                                  1700000001000});
    // A time past the clock's range is shown as none.
    chat.simulateReceivedMessage({ChatConversationType::Private, "rc40002", "rc40002",
                                  ChatTextMessage::getObjectName(), ChatTextMessage("晚").encode(),
                                  int64_t{1} << 53});
    runUntil([&] { return !chat.getLatestMessages(ChatConversationType::Private, "rc40002", 1).empty(); });
    auto list = showList();
    auto shown = row(*list, "rc40001");
    ASSERT_TRUE(shown);
    // The expected date goes through the same formatter instead of being written out, so the check
    // does not depend on the machine's time zone.
    EXPECT_EQ(shown->messageCreatedTimeLabel->text(),
              formatDate(Date::fromMillisecondsSince1970(1700000001000).value(), "yyyy/MM/dd"));
    auto hostile = row(*list, "rc40002");
    ASSERT_TRUE(hostile);
    EXPECT_EQ(hostile->messageCreatedTimeLabel->text(), "");
}

}  // namespace

// A conversation screen marks read only what it shows: one left but still held, or covered by a
// screen above, leaves a message arriving meanwhile unread, and the list badges it with 1.
TEST_F(ChatListScreenTest, OneMessageArrivingForAConversationOutOfSightIsBadgedWithOne) {
    for (bool covered : {false, true}) {
        SCOPED_TRACE(covered ? "covered by a screen above" : "left but still held");
        const std::string target = covered ? "rc40002" : "rc40001";
        receiveText(ChatConversationType::Private, target, "你好");
        auto list = showList();
        // The test keeps its own reference, so the conversation lives on after being popped and
        // still receives messages.
        auto conversation = std::make_shared<PrivateConversationViewController>();
        conversation->conversationType = ChatConversationType::Private;
        conversation->targetId = target;
        show(conversation);
        // Showing the conversation has read the first message. Starting from 0 means the 1
        // expected later can only come from the second message.
        ASSERT_EQ(ChatClient::shared().unreadCount(ChatConversationType::Private, target), 0);
        auto above = std::make_shared<UIViewController>();
        if (covered) {
            show(above);
        } else {
            navigation()->popViewControllerAnimated(false);
        }

        receiveText(ChatConversationType::Private, target, "明天见");
        // Waits until the conversation itself has taken the second message. Checking the count
        // sooner could pass before the screen had its chance to mark the message read.
        runUntil([&] { return conversation->conversationDataRepository.size() == 2; });
        EXPECT_EQ(ChatClient::shared().unreadCount(ChatConversationType::Private, target), 1);
        // The list is refreshed and laid out explicitly, so that the cell looked up next reflects
        // the new count.
        list->refreshConversationTableViewIfNeeded();
        list->conversationListTableView->layoutIfNeeded();
        auto cell = row(*list, target);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->bubbleTipView->badgeText(), "1");

        if (covered) {
            navigation()->popViewControllerAnimated(false);
            // The count is read only once the conversation reports itself on screen, as that is
            // when the waiting message becomes read.
            runUntil([&] { return conversation->isOnScreen(); });
            EXPECT_EQ(ChatClient::shared().unreadCount(ChatConversationType::Private, target), 0)
                << "read once it shows again";
        }
        navigation()->popToRootViewControllerAnimated(false);
    }
}
