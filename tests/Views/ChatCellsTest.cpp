/*
 * Delivers encoded chat messages to a conversation, shows its screen and reads the cells back, to
 * check the bubble that recommends classes and the card that offers an app update. Small helpers
 * turn JSON values into the message's text fields and encode the whole. The demand label inside a
 * recommendation block is also tested by itself, without screen or message. The screen tests
 * depend on order: receive first, then show the screen, lay out its table and ask for row 0.
 */
#include <gtest/gtest.h>

#include "Controllers/Chat/ChatSystemViewController.h"
#include "Controllers/Chat/PrivateConversationViewController.h"
#include "Platform/Foundation/Json.h"
#include "Platform/UIKit/SystemAlert.h"
#include "Platform/UIKit/UIApplication.h"
#include "Views/Chat/CustomLevelCell.h"
#include "Views/Chat/SystemUpdateMessageCell.h"
#include "support/ChatScreenFixture.h"

namespace {

// The label of a class marked "remain" shows `normal` less `members`, so 30 and 26 come out as 4
// places left.
Value recommended(const char* code, const char* hot, int normal, int members) {
    return Value::Dictionary{{"classCode", code}, {"className", std::string("班级") + code}, {"hot", hot},
                             {"normalCount", normal}, {"memberCount", members}, {"schoolId", 1}};
}

// The list is turned into JSON text first, because the message carries it as a string in its
// content; encode() then packs the message around it.
std::string recommendation(const Value& classes) {
    ContinuedClassReminderMessage message;
    message.content = toJsonString(classes);
    return message.encode();
}

// With nullopt the message's extra is left untouched, which gives a card without update details.
// No check here reads the content.
std::string update(std::optional<Value> extra) {
    SystemUpdateMessage message;
    message.content = "随便什么";
    if (extra) message.extra = toJsonString(*extra);
    return message.encode();
}

class ChatCellsTest : public ChatScreenFixture {};

TEST_F(ChatCellsTest, ARecommendationBubbleHoldsOneBlockPerClassAndShowsTheirDemand) {
    struct Case {
        const char* name;
        std::string content;
        CGSize bubble;
        size_t blocks;
    };
    // Blocks are 48 high, so three classes need 3 x 48 = 144, and the expected 154 leaves 10
    // besides them. An empty list and content that is not an array both give the same 35-high
    // bubble.
    const Case cases[] = {
        {"three classes",
         toJsonString(Value::Array{recommended("C1", "remain", 30, 26), recommended("C2", "other", 30, 1),
                                   recommended("C3", "hot", 30, 1)}),
         {212, 154}, 3},
        {"an empty array", "[]", {212, 35}, 0},
        {"content that is no array", "{\"a\":1}", {212, 35}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContinuedClassReminderMessage message;
        message.content = c.content;
        EXPECT_EQ(CustomLevelCell::getBubbleBackgroundViewSize(message), c.bubble);
    }

    receive(ChatConversationType::Private, "rc40001", ContinuedClassReminderMessage::getObjectName(),
            recommendation(Value::Array{recommended("C1", "remain", 30, 26), recommended("C2", "other", 30, 1),
                                        recommended("C3", "", 30, 1)}));
    auto chat = std::make_shared<PrivateConversationViewController>();
    chat->targetId = "rc40001";
    show(chat);
    chat->conversationMessageTableView->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<CustomLevelCell>(chat->conversationMessageTableView->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(chat->sizeForMessageAtIndexPath({0, 0}), (CGSize{chat->conversationMessageTableView->frame().size.width, 154 + 40}));
    ASSERT_EQ(cell->blockView->subviews().size(), 3u);
    std::vector<std::string> hot;
    // Blocks stack from the top at y = 0, 48 and 96. A hidden label is noted as "(hidden)"
    // whatever text it still holds, so leftover text cannot pass for a shown one.
    for (size_t i = 0; i < 3; ++i) {
        auto block = std::static_pointer_cast<CustomLevelView>(cell->blockView->subviews()[i]);
        EXPECT_EQ(block->frame(), CGRectMake(0, 48.0 * static_cast<double>(i), 180, 48));
        hot.push_back(block->hotLabel->isHidden() ? "(hidden)" : block->hotLabel->text());
    }
    EXPECT_EQ(hot, (std::vector<std::string>{" 剩余名额 (4) ", "(hidden)", "(hidden)"}));
    auto remain = std::static_pointer_cast<CustomLevelView>(cell->blockView->subviews()[0]);
    EXPECT_EQ(remain->hotLabel->backgroundColor(), UIColor::colorWithRGB255(250, 100, 136));
    EXPECT_EQ(cell->bubbleBackgroundView->image()->name(), "chat_from_bg_normal");
    EXPECT_EQ(cell->bubbleBackgroundView->frame(), CGRectMake(-8, 0, 212, 154));

    // The tap lands on the first block's class name. The next screen need not be up when the tap
    // returns, hence the wait.
    ASSERT_TRUE(ScreenInspector::tapText("班级C1"));
    runUntil([&] { return topScreen()->className() == "ClassRemindSendedViewController"; });
}

// Counts a recommendation may carry: the places left stop at int64_t's bounds instead of wrapping.
TEST(CustomLevelViewTest, ThePlacesLeftOfExtremeCountsStopAtTheBounds) {
    // INT64_MAX less -INT64_MAX is nearly 2^64, far past the upper bound, and the next two cases
    // fall below the lower one. The last, 2147483647 + 2147483648 = 4294967295, fits and must come
    // out exact, which 32-bit arithmetic would not give.
    const struct Case {
        int64_t normalCount, memberCount;
        std::string left;
    } cases[] = {
        {INT64_MAX, -INT64_MAX, "9223372036854775807"},
        {INT64_MIN, 1, "-9223372036854775808"},
        {-INT64_MAX, INT64_MAX, "-9223372036854775808"},
        {INT32_MAX, INT32_MIN, "4294967295"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        auto block = std::make_shared<CustomLevelView>(CGRectMake(0, 0, 180, 48));
        block->model.hot = "remain";
        block->model.normalCount = c.normalCount;
        block->model.memberCount = c.memberCount;
        block->layoutIfNeeded();
        EXPECT_EQ(block->hotLabel->text(), " 剩余名额 (" + c.left + ") ");
    }
}

TEST(CustomLevelViewTest, TheDemandShowsItsWholeTextBesideTheCodeAndTheName) {
    // "remain" works out a number from the counts (200 - 77 = 123), while the other words here
    // show a fixed text without one.
    const struct Case {
        const char* hot;
        int64_t normalCount, memberCount;
        const char* shown;
    } cases[] = {
        {"remain", 30, 26, " 剩余名额 (4) "}, {"remain", 200, 77, " 剩余名额 (123) "},
        {"busy", 30, 28, " 名额紧张 "},       {"close", 30, 0, " 暂未开放 "},
        {"full", 30, 30, " 报满 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        auto block = std::make_shared<CustomLevelView>(CGRectMake(0, 0, 180, 48));
        block->model.className = "高一英语暑假班";
        block->model.classCode = "C1702";
        block->model.hot = c.hot;
        block->model.normalCount = c.normalCount;
        block->model.memberCount = c.memberCount;
        block->layoutIfNeeded();

        // Comparing displayed lines rather than the label's text catches a text that is wrapped or
        // cut short to fit the 180-point block.
        EXPECT_EQ(block->hotLabel->displayedLines(), std::vector<std::string>{c.shown});
        EXPECT_EQ(block->classCodeLabel->displayedLines(), std::vector<std::string>{"C1702"});
        EXPECT_EQ(block->classNameLabel->displayedLines(), std::vector<std::string>{"高一英语暑假班"});
        CGRect hot = block->hotLabel->frame();
        EXPECT_EQ(CGRectIntersection(block->bounds(), hot), hot);
        EXPECT_FALSE(CGRectIntersectsRect(hot, block->classCodeLabel->frame()));
        EXPECT_FALSE(CGRectIntersectsRect(hot, block->classNameLabel->frame()));
    }
}

TEST_F(ChatCellsTest, AnUpdateCardOffersTheForcedOrTheOptionalUpdate) {
    std::optional<int> exitCode;
    UIApplication::sharedApplication().setExitHandler([&](int code) { exitCode = code; });
    struct Case {
        const char* name;
        std::optional<Value> extra;
        std::vector<std::string> buttons;
        const char* choice;
        bool exits;
    };
    // updateType 1 leaves "更新" as the single button, while 2, or no extra at all, puts "取消" before
    // it. Accepting without a url opens nothing and does not exit.
    const Case cases[] = {
        {"optional, declined", Value::Dictionary{{"updateType", 2}, {"description", "可以更新"}, {"url", "http://get/2"}},
         {"取消", "更新"}, "取消", false},
        {"without an address", Value::Dictionary{{"updateType", 1}, {"description", "必须更新"}}, {"更新"}, "更新", false},
        {"without extra", std::nullopt, {"取消", "更新"}, "更新", false},
        // Last: accepting fades the app out.
        {"forced", Value::Dictionary{{"updateType", 1}, {"description", "必须更新"}, {"url", "http://get/1"}}, {"更新"},
         "更新", true},
    };
    int conversation = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exitCode.reset();
        // A conversation of its own for each case, system1 to system4, keeps row 0 the message
        // just received.
        std::string target = "system" + std::to_string(++conversation);
        // Each card first shows a message with an address, so a reused card must forget it.
        receive(ChatConversationType::Private, target, SystemUpdateMessage::getObjectName(), update(c.extra));
        auto screen = std::make_shared<ChatSystemViewController>(ChatConversationType::Private, target);
        show(screen);
        screen->conversationMessageTableView->layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<SystemUpdateMessageCell>(
            screen->conversationMessageTableView->cellForRowAtIndexPath({0, 0}));
        ASSERT_TRUE(cell);
        cell->updateURL = "http://stale";
        cell->setDataModel(cell->model());
        ASSERT_TRUE(ScreenInspector::tap(cell->tapActionView));
        auto alert = SystemAlert::topAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), "版本更新");
        EXPECT_EQ(alert->buttonTitles(), c.buttons);
        size_t opened = UIApplication::sharedApplication().openedURLs().size();
        ASSERT_TRUE(ScreenInspector::answerAlert(c.choice));
        if (c.exits) {
            EXPECT_EQ(UIApplication::sharedApplication().openedURLs().back(), "http://get/1");
            // The exit does not come at once, so the loop runs until the handler has noted a code;
            // by then the window must have faded to 0.
            runUntil([&] { return exitCode.has_value(); });
            EXPECT_EQ(*exitCode, 0);
            EXPECT_EQ(app->window->alpha(), 0);
        } else {
            EXPECT_EQ(UIApplication::sharedApplication().openedURLs().size(), opened);
            EXPECT_FALSE(exitCode);
        }
        navigation()->popToRootViewControllerAnimated(false);
    }
}

}  // namespace
