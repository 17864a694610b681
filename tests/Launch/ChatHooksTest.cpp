/*
 * Covers the hooks between the chat client and the app: how a notification's text is rewritten,
 * how it is presented, and where received messages go. The text rules are checked as a plain
 * function first, then through a launched app whose chat client posts by itself. Notifications and
 * messages take effect later than the call, so the tests wait for the result before reading it.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "Platform/Foundation/RunLoop.h"
#include "Utils/Chat/HookRCLocalNotification.h"
#include "Utils/Chat/RongIMDataSource.h"
#include "support/ShellFixture.h"

namespace {

// Builds just the part of the user info that decides whether mentions are masked: the conversation
// type under rc.
Value chatInfo(const char* conversationType) {
    return Value::Dictionary{{"rc", Value::Dictionary{{"cType", conversationType}}}};
}

TEST(HookRCLocalNotificationTest, ShortensVersionNoticesAndMasksMentionsOfTheStudent) {
    struct Case {
        const char* name;
        std::string body;
        Value userInfo;
        std::string shown;
    };
    // The version word is cut only at the very start of the text. A mention is masked only for GRP
    // and only when the name is followed by a blank. What is kept of the sender ends at the first
    // colon, so "王:老师:@李四 好" becomes "王: [有人@了你]".
    const std::vector<Case> cases = {
        {"a version notice", "Version:3.2", chatInfo("PR"), "3.2"},
        {"the word further in", "系统:Version:3.2", chatInfo("PR"), "系统:Version:3.2"},
        {"a mention in a group", "王老师:@李四 明天交作业", chatInfo("GRP"), "王老师: [有人@了你]"},
        {"the same in a private chat", "王老师:@李四 明天交作业", chatInfo("PR"), "王老师:@李四 明天交作业"},
        {"a mention without its blank", "王老师:@李四,明天交作业", chatInfo("GRP"),
         "王老师:@李四,明天交作业"},
        {"a sender with a colon", "王:老师:@李四 好", chatInfo("GRP"), "王: [有人@了你]"},
        {"no chat details", "王老师:@李四 好", Value(), "王老师:@李四 好"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HookRCLocalNotification::notificationBody(c.body, c.userInfo, "李四"), c.shown) << c.name;
    }
    // With an empty name the pattern would shrink to an at sign and a blank, which this text
    // contains; it still has to stay unchanged.
    EXPECT_EQ(HookRCLocalNotification::notificationBody("王老师:@ 好", chatInfo("GRP"), ""), "王老师:@ 好");
}

class ChatHooksTest : public ShellFixture {};

TEST_F(ChatHooksTest, TheChatClientPostsThroughTheAppsHookFromLaunchOn) {
    markGuideSeen();
    storeSession("u1", true, true, true);
    auto app = launch();
    ChatClient::shared().postLocalNotification("王老师:@张三 上课了", chatInfo("GRP"));
    auto& application = UIApplication::sharedApplication();
    runUntil([&] { return !application.presentedLocalNotifications().empty(); });
    EXPECT_EQ(application.presentedLocalNotifications()[0]->alertBody, "王老师: [有人@了你]");
}

TEST_F(ChatHooksTest, EveryPostFillsAndPresentsTheOneNotificationObjectAnew) {
    auto& application = UIApplication::sharedApplication();
    HookRCLocalNotification::postLocalNotification("Version:3.2", chatInfo("PR"));
    HookRCLocalNotification::postLocalNotification("王老师:好", Value());
    runUntil([&] { return application.presentedLocalNotifications().size() == 2; });

    auto presented = application.presentedLocalNotifications();
    // These compare pointers: both posts present the same object, so the first post's text is
    // already overwritten here. The empty userInfo shows that nothing of the first post is left
    // behind.
    EXPECT_EQ(presented[0], presented[1]);
    EXPECT_EQ(presented[0], HookRCLocalNotification::localNotification());
    const UILocalNotification& shown = *presented[1];
    EXPECT_EQ(shown.alertBody, "王老师:好");
    EXPECT_EQ(shown.userInfo, Value());
    EXPECT_EQ(shown.alertAction, ChatClient::shared().localizedString("LocalNotificationShow"));
    EXPECT_FALSE(shown.alertAction.empty());
    EXPECT_EQ(shown.soundName, "UILocalNotificationDefaultSoundName");
    EXPECT_EQ(shown.repeatInterval, 16);
    ASSERT_TRUE(shown.timeZone && shown.fireDate);
    EXPECT_EQ(shown.timeZone->identifier(), TimeZone::defaultTimeZone().identifier());
    EXPECT_TRUE(application.scheduledLocalNotifications().empty());
}

class CountingHub : public RongImNewMessageProtocol {
public:
    void hasNewMessage() override { ++count; }
    // Atomic, so that it can be raised on one thread while the test's wait reads it on another.
    std::atomic<int> count = 0;
};

TEST_F(ChatHooksTest, ASystemMessageFromVersionRunsTheVersionCheckAndOthersReachTheDelegate) {
    markGuideSeen();
    auto app = launch();
    // Launching sends one request of its own. It has to be counted first, so that the second can
    // only come from the version message.
    runUntil([&] { return server.requestCount() == 1; });
    auto source = RongIMDataSource::shareInstance();
    // The data source registers itself once per process; the test device's client was reset since.
    ChatClient::shared().setReceiveMessageDelegate(source);
    auto hub = std::make_shared<CountingHub>();
    source->setDelegate(hub);

    ChatClient::shared().simulateReceivedMessage(
        {ChatConversationType::System, "version", "version", "RC:TxtMsg", "", 0});
    runUntil([&] { return server.requestCount() == 2; });
    EXPECT_EQ(server.requests()[1].path, "/imserver/appversion/getversion.do");

    ChatClient::shared().simulateReceivedMessage(
        {ChatConversationType::Private, "t1", "t1", "RC:TxtMsg", "", 0});
    runUntil([&] { return hub->count == 1; });
    // The data source is shared by the whole process and outlives this test, so the local hub is
    // taken off it again.
    source->setDelegate(nullptr);
}

}  // namespace
