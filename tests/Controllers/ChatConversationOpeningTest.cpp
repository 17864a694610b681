/*
 * Opens private and group chat screens on conversations whose newest message failed to send, and
 * checks that the list starts at that message with its failure mark in view. The messages are put
 * into the chat client before the screen is built. Each case then scrolls to the top, covers the
 * screen with another and comes back, which tells a first opening from a return.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Controllers/Chat/ChatGroupViewController.h"
#include "Controllers/Chat/PrivateConversationViewController.h"
#include "support/ChatScreenFixture.h"

namespace {

// Conversations of the student whose newest message is her own, and failed: the relay named is
// never reached.
class ChatConversationOpeningTest : public ChatScreenFixture {
protected:
    void SetUp() override {
        ChatScreenFixture::SetUp();
        ChatClient::shared().setRelayURL("http://127.0.0.1:1");
    }

    // `received` messages from the other side, then the student's failed one.
    void fill(ChatConversationType type, const std::string& target, int received) {
        // Texts are numbered from 0: with 16 received they run from 第0条 to 第15条, and the failed
        // message comes after them.
        for (int i = 0; i < received; ++i) receiveText(type, target, "第" + std::to_string(i) + "条");
        auto& chat = ChatClient::shared();
        chat.sendMessage(type, target, std::make_shared<ChatTextMessage>("最新一条"));
        // The caller looks for the failure mark, so the screen must not open before the client has
        // recorded the failure.
        runUntil([&] {
            auto latest = chat.getLatestMessages(type, target, 1);
            return !latest.empty() && latest.front().sentStatus == ChatSentStatus::Failed;
        });
    }
};

TEST_F(ChatConversationOpeningTest, AConversationOpensAtItsNewestMessageWithItsMark) {
    using ScreenMaker = std::function<std::shared_ptr<ChatConversationViewController>()>;
    struct Case {
        const char* name;
        ChatConversationType type;
        const char* target;
        int received;
        // A function rather than a finished screen, so that it is built after fill() has stored
        // the messages.
        ScreenMaker make;
    };
    const Case cases[] = {
        {"private, longer than the screen", ChatConversationType::Private, "rc40001", 16,
         [] {
             auto screen = std::make_shared<PrivateConversationViewController>();
             screen->targetId = "rc40001";
             return screen;
         }},
        {"group, longer than the screen", ChatConversationType::Group, "C1601", 16,
         [] { return std::make_shared<ChatGroupViewController>(ChatConversationType::Group, "C1601"); }},
        {"private, shorter than the screen", ChatConversationType::Private, "rc30011", 2,
         [] {
             auto screen = std::make_shared<PrivateConversationViewController>();
             screen->targetId = "rc30011";
             return screen;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill(c.type, c.target, c.received);
        auto screen = c.make();
        show(screen);
        auto table = screen->conversationMessageTableView;
        table->layoutIfNeeded();
        auto rows = table->indexPathsForVisibleRows();
        ASSERT_FALSE(rows.empty());
        // Rows count from 0, so the received messages take rows 0 to received - 1 and the failed
        // one is row 16 or row 2.
        int newest = c.received;
        EXPECT_EQ(rows.back().row, newest) << "the newest message is in view";
        EXPECT_EQ(table->contentOffset().y, table->maximumContentOffset().y);
        if (c.received < 5) {
            EXPECT_EQ(rows.front().row, 0) << "a short one shows from its first";
        }
        EXPECT_TRUE(ScreenInspector::findViewWithText(ChatMessageCell::kFailedText)) << "the mark shows";

        // In a long conversation this is far from the opening position, so scrolling to the newest
        // message again on return would fail the check below.
        screen->conversationMessageTableView->setContentOffset({0, table->minimumContentOffset().y});
        navigation()->pushViewController(std::make_shared<UIViewController>(), false);
        navigation()->popViewControllerAnimated(false);
        EXPECT_EQ(table->contentOffset().y, table->minimumContentOffset().y)
            << "coming back keeps where the person had scrolled";
        navigation()->popViewControllerAnimated(false);
    }
}

}  // namespace
