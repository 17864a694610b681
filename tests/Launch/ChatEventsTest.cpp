/*
 * Checks what the app does when the chat client reports a connection status or a message. Two
 * statuses end the session: the app shows an alert, drops its tokens and puts the sign-in screen
 * in place of everything else, while other statuses tested leave it alone. Messages raise the icon
 * badge, depending on their type, their direction and the app's state. Device state such as the
 * stored session has to be laid out before launch(), and effects are read only after the main loop
 * has turned.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Controllers/BaseClass/KAVONavigationController.h"
#include "Models/SessionKeychain.h"
#include "Platform/Components/CallRecorder.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/SystemAlert.h"
#include "View-Models/BaseClass/KAVOWebViewModel.h"
#include "support/ShellFixture.h"
#include "support/TextLists.h"

namespace {

struct SessionEndCase {
    // Becomes the suffix of the generated test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    ChatConnectionStatus status;
    std::string title;
    std::string message;
    std::string button;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as the
// struct; without it a failure would print the raw bytes.
void PrintTo(const SessionEndCase& c, std::ostream* os) {
    *os << c.name;
}

class SessionEndTest : public ShellFixture, public ::testing::WithParamInterface<SessionEndCase> {};

// Signed in on the home screen with a page pushed over it, the chat connection reports that the
// session has ended.
TEST_P(SessionEndTest, ShowsTheSignInScreenAndForgetsTheTokensButNotTheLogin) {
    const auto& c = GetParam();
    markGuideSeen();
    storeSession("u1", true, true, true);
    auto app = launch();
    // A page is pushed so that there is something over the home screen which the change to the
    // sign-in screen has to clear away.
    app->services->pushViewModel(create<KAVOWebViewModel>(app->services), false);
    ASSERT_EQ(screenClasses(app->window->rootViewController()),
              (Texts{"HomePageViewController", "KAVOWebViewController"}));
    // Taken before the status arrives, to show afterwards that the password is the same one and
    // not merely present.
    auto storedPassword = SessionKeychain::password();

    ChatClient::shared().simulateConnectionStatus(c.status);
    runUntil([] { return SystemAlert::topAlert() != nullptr; });

    auto alert = SystemAlert::topAlert();
    EXPECT_EQ(alert->title(), c.title);
    EXPECT_EQ(alert->message(), c.message);
    EXPECT_EQ(alert->buttonTitles(), Texts{c.button});
    EXPECT_FALSE(SessionKeychain::accessToken().has_value());
    EXPECT_FALSE(SessionKeychain::rongToken().has_value());
    EXPECT_EQ(SessionKeychain::rawLogin(), "13812345678");
    EXPECT_EQ(SessionKeychain::userId(), "u1");
    EXPECT_EQ(SessionKeychain::password(), storedPassword);
    auto calls = CallRecorder::shared().labels();
    // Exactly one logout: neither left out nor repeated while the session is being torn down.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Chat.logout"), 1);

    // The sign-in screen is the whole content, in a navigation controller its own pushes use.
    auto root = app->window->rootViewController();
    EXPECT_EQ(screenClasses(root), Texts{"LoginViewController"});
    EXPECT_EQ(app->viewModel.lock()->className(), "LoginViewModel");
    // The stack must hold the new root alone. Were the old controller still on it, the push below
    // could land on a screen that is no longer shown.
    EXPECT_EQ(
        app->navigationControllerStack->navigationControllers(),
        std::vector<UINavigationControllerPtr>{std::dynamic_pointer_cast<UINavigationController>(root)});
    app->services->pushViewModel(create<KAVOWebViewModel>(app->services), false);
    EXPECT_EQ(screenClasses(root), (Texts{"LoginViewController", "KAVOWebViewController"}));
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, SessionEndTest,
    ::testing::Values(SessionEndCase{"SignedInElsewhere", ChatConnectionStatus::KickedOfflineByOtherClient,
                                     "提示", "您的帐号在别的设备上登录，您被迫下线！", "知道了"},
                      SessionEndCase{"TokenRefused", ChatConnectionStatus::TokenIncorrect, "",
                                     "Token已过期，请重新登录", "确定"}),
    [](const auto& info) { return std::string(info.param.name); });

class ChatEventsTest : public ShellFixture {};

TEST_F(ChatEventsTest, OtherConnectionStatusesLeaveTheSessionAlone) {
    markGuideSeen();
    storeSession("u1", true, true, true);
    auto app = launch();
    auto root = app->window->rootViewController();
    for (auto status : {ChatConnectionStatus::Connected, ChatConnectionStatus::Unconnected}) {
        // Calls the handler directly, so the single loop turn below is enough to run whatever it
        // may have posted.
        app->onConnectionStatusChanged(status);
    }
    RunLoop::main().runOnce();
    EXPECT_EQ(app->window->rootViewController(), root);
    EXPECT_TRUE(SessionKeychain::accessToken().has_value());
    EXPECT_EQ(SystemAlert::topAlert(), nullptr);
}

TEST_F(ChatEventsTest, TheBadgeCountsChatMessagesReceivedWhileTheAppIsNotActive) {
    struct Case {
        const char* name;
        ChatConversationType type;
        ChatMessageDirection direction;
        UIApplicationState state;
        int badge;
    };
    const std::vector<Case> cases = {
        {"private, inactive", ChatConversationType::Private, ChatMessageDirection::Receive,
         UIApplicationState::Inactive, 1},
        {"group, in the background", ChatConversationType::Group, ChatMessageDirection::Receive,
         UIApplicationState::Background, 1},
        {"system, inactive", ChatConversationType::System, ChatMessageDirection::Receive,
         UIApplicationState::Inactive, 0},
        {"private, active", ChatConversationType::Private, ChatMessageDirection::Receive,
         UIApplicationState::Active, 0},
        {"group, sent from another device", ChatConversationType::Group, ChatMessageDirection::Send,
         UIApplicationState::Background, 0},
    };
    markGuideSeen();
    auto app = launch();
    auto& application = UIApplication::sharedApplication();
    for (const auto& c : cases) {
        // Badge and state are set anew for each case, so every expected badge is 0 or 1 by itself
        // and not a running total. The state has to be in place before the message arrives.
        application.setApplicationIconBadgeNumber(0);
        application.setApplicationState(c.state);
        ChatMessage message;
        message.conversationType = c.type;
        message.messageDirection = c.direction;
        app->didReceiveMessageNotification(message);
        // Checked before the loop turns: the handler may only post the change, not make it within
        // the call.
        EXPECT_EQ(application.applicationIconBadgeNumber(), 0) << c.name << ": only on the main loop";
        RunLoop::main().runOnce();
        EXPECT_EQ(application.applicationIconBadgeNumber(), c.badge) << c.name;
    }
}

TEST_F(ChatEventsTest, MessagesFromTheChatClientRaiseTheBadgeUntilTheAppGoesToTheBackground) {
    markGuideSeen();
    auto app = launch();
    auto& application = UIApplication::sharedApplication();
    application.setApplicationState(UIApplicationState::Inactive);
    ChatIncomingMessage message{ChatConversationType::Group, "class-1", "30011", "RC:TxtMsg", "", 0};
    ChatClient::shared().simulateReceivedMessage(message);
    // The same message twice counts twice, giving a badge of 2; the badge counts arrivals, not
    // distinct messages. Entering the background then sets it back to 0.
    ChatClient::shared().simulateReceivedMessage(message);
    runUntil([&] { return application.applicationIconBadgeNumber() == 2; });

    application.simulateEnterBackground();
    EXPECT_EQ(application.applicationIconBadgeNumber(), 0);
}

}  // namespace
