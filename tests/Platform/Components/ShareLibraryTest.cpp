/*
 * Checks how the share library registers platforms, sends shares out and reports their results,
 * together with the WeChat and QQ interfaces it connects to. A test first registers both platforms
 * and decides which apps the phone has, then shares a web page. A share that can go out stays
 * pending until the test answers it, while one that cannot fails by itself; in both cases the
 * handler's report is awaited on the main loop. The library and the two interfaces are shared
 * objects, so the tests that loop over cases reset the components before each one.
 */
#include <gtest/gtest.h>

#include "Platform/Components/CallRecorder.h"
#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Sharing/ShareLibrary.h"
#include "Platform/UIKit/InstalledAppSchemes.h"
#include "Platform/UIKit/UIApplication.h"
#include "support/ComponentReset.h"
#include "demo-school/TemporaryDirectory.h"

using namespace std::chrono_literals;

namespace {

// A stand-in for an image: the library only carries it.
class Picture : public Object {};

class ShareLibraryTest : public ComponentTest {
protected:
    // The registration the app makes at launch.
    void registerWeChatAndQQ(bool connect = true) {
        // The library calls both callbacks once for each platform, so each one picks its branch by
        // the platform it is given. The flag is captured by value, which leaves the callback
        // independent of this function's frame.
        library.registerApp(
            "1a2b3c4d5e6f", {SharePlatformType::WeChat, SharePlatformType::QQ},
            [connect](SharePlatformType platform, ShareConnectors& connectors) {
                // Leaves the platforms registered and configured but without an interface, which
                // is how a test gets "QQ not connected" instead of "platform not registered".
                if (!connect) return;
                if (platform == SharePlatformType::WeChat) connectors.connectWeChat(WeChatApi::shared());
                if (platform == SharePlatformType::QQ) connectors.connectQQ(QQApi::shared());
            },
            [](SharePlatformType platform, SharePlatformConfiguration& configuration) {
                if (platform == SharePlatformType::WeChat)
                    configuration.setupWeChat("wx0123456789abcdef", "secret");
                if (platform == SharePlatformType::QQ) {
                    configuration.setupQQ("1104567890", "qqKey", ShareAuthType::Both);
                }
            });
    }

    // Whether the phone has WeChat and QQ: whether it opens "weixin://" and "mqq://".
    static void appsOnThePhone(bool weChat, bool qq = true) {
        UIApplication::sharedApplication().setURLOpenHandler([weChat, qq](const std::string& url) {
            if (url == "weixin://") return weChat;
            return url != "mqq://" || qq;
        });
    }

    ShareParameters webPage() {
        // The picture travels as an object inside a Value, so a test can ask for it back by its
        // type.
        return ShareParameters{"高一数学", Value(std::make_shared<Picture>()), "http://school/preview/1",
                               "函数", ShareContentType::WebPage};
    }

    // Used across resetComponents in the looping tests, so a reset has to clear the library in
    // place and not replace it.
    ShareLibrary& library = ShareLibrary::shared();
};

}  // namespace

TEST_F(ShareLibraryTest, RegistrationAsksForConnectorsThenConfigurationOfEachPlatformInOrder) {
    registerWeChatAndQQ();

    // Both platforms are connected before either is configured. Each setup is followed at once by
    // the registration with that platform's own interface, before the next platform's setup.
    EXPECT_EQ(CallRecorder::shared().labels(),
              (std::vector<std::string>{"Sharing.registerApp", "Sharing.connectWeChat", "Sharing.connectQQ",
                                        "Sharing.setupWeChat", "WeChat.registerApp", "Sharing.setupQQ",
                                        "QQ.registerApp"}));
    // The platforms are recorded as numbers, in the order they were passed to the registration.
    EXPECT_EQ(CallRecorder::shared().lastArguments("Sharing.registerApp")["platforms"],
              Value(Value::Array{997, 998}));
    EXPECT_EQ(library.configuration(SharePlatformType::QQ),
              Value(Value::Dictionary{{"appId", "1104567890"}, {"appKey", "qqKey"}, {"authType", "both"}}));
    EXPECT_EQ(library.configuration(SharePlatformType::WeChat)["appSecret"].string(), "secret");
    EXPECT_EQ(WeChatApi::shared().registeredAppId(), "wx0123456789abcdef");
}

TEST_F(ShareLibraryTest, ShareWaitsForTheTestsAnswerWhichArrivesOnALaterMainTurn) {
    registerWeChatAndQQ();
    appsOnThePhone(true);
    std::vector<std::pair<ShareResponseState, std::string>> reports;

    // The timeline was not in the registered list, only WeChat was: registering a platform covers
    // the targets that belong to it.
    library.share(
        SharePlatformType::WeChatTimeline, webPage(),
        [&](ShareResponseState state, const std::string& error) { reports.emplace_back(state, error); });
    ASSERT_EQ(library.pendingShareCount(), 1u);
    ASSERT_TRUE(library.answerShare(ShareResponseState::Success));
    // The answer was accepted, but the handler has not run yet; it is called only once the main
    // loop turns.
    EXPECT_TRUE(reports.empty());
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return reports.size() == 1; }, 30s));

    EXPECT_EQ(reports[0].first, ShareResponseState::Success);
    // The one pending share has been answered, so a second answer finds nothing to settle.
    EXPECT_FALSE(library.answerShare(ShareResponseState::Success));
    auto requests = library.shareRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].platform, SharePlatformType::WeChatTimeline);
    EXPECT_EQ(requests[0].parameters.url, "http://school/preview/1");
    EXPECT_EQ(requests[0].parameters.type, ShareContentType::WebPage);
    // The image comes through as the same kind of object that was put in, not as a copy in some
    // other form.
    EXPECT_NE(requests[0].parameters.images.objectAs<Picture>(), nullptr);
    Value recorded = CallRecorder::shared().lastArguments("Sharing.share");
    // The target and the content type are recorded as numbers, the text and title as given.
    EXPECT_EQ(recorded["platform"].integer(), 23);
    EXPECT_EQ(recorded["text"].string(), "高一数学");
    EXPECT_EQ(recorded["title"].string(), "函数");
    EXPECT_EQ(recorded["type"].integer(), 3);
}

TEST_F(ShareLibraryTest, ShareThatCannotGoOutFailsWithoutWaiting) {
    // How far the registration got: none at all, platforms configured but with no interface
    // connected, or complete.
    enum class Registration { None, WithoutConnectors, Full };
    struct Case {
        const char* name;
        Registration registration;
        bool weChatInstalled;
        bool qqInstalled;
        SharePlatformType target;
        std::string error;
    };
    // Each row breaks one condition and leaves the others in order, so the error text can come
    // from that condition alone. In the last row all is in place, but WeChat itself is named where
    // a session or timeline is needed.
    const Case cases[] = {
        {"not registered", Registration::None, true, true, SharePlatformType::WeChatSession,
         "platform not registered"},
        {"no connector", Registration::WithoutConnectors, true, true, SharePlatformType::QQFriend,
         "QQ not connected"},
        {"WeChat missing", Registration::Full, false, true, SharePlatformType::WeChatSession,
         "WeChat not installed"},
        {"QQ missing", Registration::Full, true, false, SharePlatformType::QQFriend, "QQ not installed"},
        {"a platform is not a target", Registration::Full, true, true, SharePlatformType::WeChat,
         "platform cannot share"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the registration and the requests of the case before; otherwise the count of one
        // request at the end would grow with each case.
        resetComponents();
        if (c.registration != Registration::None) registerWeChatAndQQ(c.registration == Registration::Full);
        appsOnThePhone(c.weChatInstalled, c.qqInstalled);
        std::vector<std::pair<ShareResponseState, std::string>> reports;

        library.share(c.target, webPage(), [&](ShareResponseState state, const std::string& error) {
            reports.emplace_back(state, error);
        });

        // Nothing is left for a test to answer, yet the failure is still reported through the
        // handler.
        EXPECT_EQ(library.pendingShareCount(), 0u);
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return reports.size() == 1; }, 30s));
        EXPECT_EQ(reports[0], std::make_pair(ShareResponseState::Fail, c.error));
        // A share that failed is listed among the requests all the same.
        EXPECT_EQ(library.shareRequests().size(), 1u);
    }
}

// Tries the three states in turn: installed but not registered, registered but not installed, then
// both. Only the last send succeeds, so one request is kept.
TEST_F(ShareLibraryTest, WeChatSendsOnlyWhenInstalledAndRegistered) {
    WeChatSendRequest request;
    request.text = "高一数学";
    request.message.title = "函数";
    request.message.mediaObject = {WeChatMediaObject::Kind::Music, "http://school/audio/1.mp3"};

    appsOnThePhone(true);
    EXPECT_FALSE(WeChatApi::shared().send(request));
    registerWeChatAndQQ();
    appsOnThePhone(false);
    EXPECT_FALSE(WeChatApi::shared().send(request));
    appsOnThePhone(true);
    EXPECT_TRUE(WeChatApi::shared().send(request));

    auto sent = WeChatApi::shared().sentRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message.mediaObject.url, "http://school/audio/1.mp3");
    // The request never set a scene, so this is the default.
    EXPECT_EQ(sent[0].scene, WeChatScene::Session);
    Value recorded = CallRecorder::shared().lastArguments("WeChat.send");
    EXPECT_EQ(recorded["mediaKind"].string(), "music");
    // The request has a text as well as a media object and is not recorded as text only.
    EXPECT_EQ(recorded["textOnly"], Value(false));
}

TEST_F(ShareLibraryTest, AnAppIsOnThePhoneWhenItsSchemeIsListedAndAShareToItIsToldAsAHandOff) {
    struct Case {
        const char* scheme;
        SharePlatformType target;
        bool weChat;
        bool qq;
        const char* handOff;
    };
    // Each row lists one scheme, so one app is present and the other absent, and the share goes to
    // the app that is present.
    const Case cases[] = {
        {"weixin", SharePlatformType::WeChatTimeline, true, false,
         "shared with the WeChat timeline: \"函数\" http://school/preview/1"},
        {"mqq", SharePlatformType::QQFriend, false, true, "shared with a QQ friend: \"函数\" http://school/preview/1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scheme);
        resetComponents();
        // A new directory for each case, so the scheme written for WeChat is not there when the QQ
        // case expects neither app at its start.
        TemporaryDirectory directory;
        std::filesystem::path previousRoot = FileLocations::dataRoot();
        FileLocations::setDataRoot(directory.path());
        registerWeChatAndQQ();
        EXPECT_FALSE(WeChatApi::shared().isInstalled());
        EXPECT_FALSE(QQApi::shared().isInstalled());

        // Written after the registration and after both apps were found missing, so the interfaces
        // must notice the list as it stands now and not keep their earlier answer.
        ASSERT_TRUE(writeFileAtomically(InstalledAppSchemes::file(), std::string(c.scheme) + "\n"));
        // No handler is given: the share is still handed off and stays pending without one.
        library.share(c.target, webPage(), nullptr);

        EXPECT_EQ(WeChatApi::shared().isInstalled(), c.weChat);
        EXPECT_EQ(QQApi::shared().isInstalled(), c.qq);
        EXPECT_EQ(library.pendingShareCount(), 1u);
        ASSERT_FALSE(UIApplication::sharedApplication().handOffs().empty());
        EXPECT_EQ(UIApplication::sharedApplication().handOffs().back(), c.handOff);
        FileLocations::setDataRoot(previousRoot);
    }
}
