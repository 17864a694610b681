/*
 * Drives several platform components as an app would and checks what they leave behind in the
 * shared call recorder and in their own state. The first test makes calls on the test's thread,
 * then has the chat client report a kick, which makes a delegate sign out; the recorder has to
 * hold all of it as one list in call order. The second test feeds locations to a manager and
 * checks which of them reach its delegate. The helper delegates only note what they were told, so
 * that the tests can read it afterwards.
 */
#include <gtest/gtest.h>

#include "Platform/Analytics/AnalyticsClient.h"
#include "Platform/Audio/AudioSession.h"
#include "Platform/Audio/SystemSound.h"
#include "Platform/Chat/ChatClient.h"
#include "Platform/Components/CallRecorder.h"
#include "Platform/HotPatch/HotPatchClient.h"
#include "Platform/Location/LocationManager.h"
#include "Platform/Sharing/ShareLibrary.h"
#include "support/ComponentReset.h"
#include "support/Mailbox.h"

using namespace std::chrono_literals;

namespace {

class ComponentRecordingTest : public ComponentTest {};

// Signs out from inside the status callback, so the logout is a call made by a delegate and not by
// the test body.
class SignOutOnKick : public ChatConnectionStatusDelegate {
public:
    void onConnectionStatusChanged(ChatConnectionStatus status) override {
        if (status == ChatConnectionStatus::KickedOfflineByOtherClient) ChatClient::shared().logout();
        // Pushed after the logout, so a test that sees a status here knows the logout call has
        // already been made.
        handled.push(status);
    }
    Mailbox<ChatConnectionStatus> handled;
};

// Keeps locations in a plain vector with no lock. The test reads it straight after
// simulateLocation without running the main loop, so it counts on delivery within that call.
class LocationRecorder : public LocationManagerDelegate {
public:
    void didUpdateLocations(LocationManager&, const std::vector<Location>& locations) override {
        for (const auto& l : locations) seen.push_back(l);
    }
    std::vector<Location> seen;
};

}  // namespace

TEST_F(ComponentRecordingTest, CallsAreRecordedInTheOrderMadeAcrossComponentsAndThreads) {
    auto& chat = ChatClient::shared();
    auto statusDelegate = std::make_shared<SignOutOnKick>();

    // The poster does nothing; setting it is itself a recorded call and gives the first label
    // expected below.
    chat.setLocalNotificationPoster([](const std::string&, const Value&) {});
    HotPatchClient::shared().startWithAppKey("0123456789abcdef");
    AudioSession::shared().setCategory(AudioSessionCategory::Playback);
    AudioSession::shared().setActive(true);
    AudioSession::shared().beginReceivingRemoteControlEvents();
    AnalyticsClient::shared().startWithAppKey("0123456789abcdef01234567", 1, "InternalServer");
    AnalyticsClient::shared().setAppVersion("3.2");
    chat.initWithAppKey("abcdefgh12345");
    chat.registerMessageType({"KM:commentMsg", ChatPersistence::Persisted, nullptr});
    chat.registerMessageType({"UT:Recommend", ChatPersistence::Counted, nullptr});
    chat.registerMessageType({"KM:SysUpdateMsg", ChatPersistence::Counted, nullptr});
    chat.setConnectionStatusDelegate(statusDelegate);
    chat.setGlobalConversationPortraitSize({46, 46});
    LocationManager location;
    location.setDesiredAccuracy(LocationManager::kAccuracyBest);
    location.setDistanceFilter(100);
    location.startUpdatingLocation();
    chat.recordLaunchOptions(Value::Dictionary{});
    // Recorded on the client's thread, after everything above.
    chat.simulateConnectionStatus(ChatConnectionStatus::KickedOfflineByOtherClient);
    // Without this wait the sounds below could be recorded before the logout, and the order of the
    // last three labels would be left to chance.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return statusDelegate->handled.size() == 1; }, 30s));
    playSystemSound(4095);
    playSystemSound(1007);

    // The whole list is compared, so an extra, missing or moved call fails: 17 labels from the
    // setup, one logout from the delegate, then the two sounds.
    EXPECT_EQ(CallRecorder::shared().labels(),
              (std::vector<std::string>{"Chat.setLocalNotificationPoster",
                                        "HotPatch.startWithAppKey",
                                        "Audio.setCategory",
                                        "Audio.setActive",
                                        "Audio.beginReceivingRemoteControlEvents",
                                        "Analytics.startWithAppKey",
                                        "Analytics.setAppVersion",
                                        "Chat.initWithAppKey",
                                        "Chat.registerMessageType",
                                        "Chat.registerMessageType",
                                        "Chat.registerMessageType",
                                        "Chat.setConnectionStatusDelegate",
                                        "Chat.setGlobalConversationPortraitSize",
                                        "Location.setDesiredAccuracy",
                                        "Location.setDistanceFilter",
                                        "Location.startUpdatingLocation",
                                        "Chat.recordLaunchOptions",
                                        "Chat.logout",
                                        "Audio.playSystemSound",
                                        "Audio.playSystemSound"}));

    // Picks out the chat calls alone, still in order: 0 is the poster, 1 the app key, and 2 to 4
    // the three message types.
    auto chatCalls = CallRecorder::shared().calls("Chat");
    EXPECT_EQ(chatCalls[2].arguments["objectName"].string(), "KM:commentMsg");
    EXPECT_EQ(chatCalls[4].arguments["objectName"].string(), "KM:SysUpdateMsg");
    Value analytics = CallRecorder::shared().lastArguments("Analytics.startWithAppKey");
    EXPECT_EQ(analytics["reportPolicy"].integer(), 1);
    EXPECT_EQ(analytics["channelId"].string(), "InternalServer");
    EXPECT_EQ(CallRecorder::shared().lastArguments("Audio.setCategory")["category"].string(), "playback");
    // Two sounds were played, 4095 and then 1007, and the later one is returned.
    EXPECT_EQ(CallRecorder::shared().lastArguments("Audio.playSystemSound")["soundId"].integer(), 1007);
    EXPECT_EQ(chat.globalConversationPortraitSize(), (ChatPortraitSize{46, 46}));
    EXPECT_TRUE(AudioSession::shared().isActive());
}

// Four locations are sent and one may arrive: the first comes before the start, the third while
// services are off and the fourth after the stop.
TEST_F(ComponentRecordingTest, InjectedLocationsReachTheDelegateOnlyWhileUpdating) {
    LocationManager manager;
    auto delegate = std::make_shared<LocationRecorder>();
    manager.setDelegate(delegate);
    const Location here{31.23, 121.47, 65, Clock::now()};

    manager.simulateLocation(here);
    manager.startUpdatingLocation();
    manager.simulateLocation(here);
    LocationManager::setLocationServicesEnabled(false);
    manager.simulateLocation({0, 0, 0, {}});
    // Switched on again before the stop, so that the last location is held back by the stop alone.
    LocationManager::setLocationServicesEnabled(true);
    manager.stopUpdatingLocation();
    manager.simulateLocation({1, 1, 0, {}});

    ASSERT_EQ(delegate->seen.size(), 1u);
    EXPECT_EQ(delegate->seen[0].latitude, 31.23);
    // The manager still gives its last location after the stop, and the ones it turned away have
    // not replaced it.
    ASSERT_TRUE(manager.location().has_value());
    EXPECT_EQ(manager.location()->longitude, 121.47);

    manager.startUpdatingLocation();
    // The test lets go of its delegate while updates are on; the manager must still take a
    // location and give it back.
    delegate.reset();
    manager.simulateLocation(here);
    EXPECT_EQ(manager.location()->latitude, 31.23);
}
