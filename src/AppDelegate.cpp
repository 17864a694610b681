/*
 * Starts the student app and answers the events the system and the chat client send it afterwards.
 * Launch sets up the shared services, registers the chat client's callbacks, then builds the first
 * screen from the stored session and puts it, or the guide, in the window. The version reply leads
 * to an alert whose button opens the update and exits the app. Chat callbacks arrive on another
 * thread, so they hop to the main one before touching the badge or signing out. The callbacks that
 * outlive a call hold the delegate weakly, and viewModel follows the screen last made the root.
 */
#include "AppDelegate.h"

#include "Categories/Network/KAVOEngine.h"
#include "Categories/StringUtil.h"
#include "Controllers/BaseClass/KAVONavigationController.h"
#include "Controllers/GuidePage/GuidePageViewController.h"
#include "Controllers/HomePage/HomePageViewController.h"
#include "Controllers/Login/LoginViewController.h"
#include "Models/Chat/CommentMessage.h"
#include "Models/Chat/ContinuedClassReminderMessage.h"
#include "Models/Chat/SystemUpdateMessage.h"
#include "Models/CurrentAccount.h"
#include "Models/Records/StoreModel.h"
#include "Models/SessionKeychain.h"
#include "Platform/Audio/AudioSession.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/Crypto/Bytes.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Log.h"
#include "Platform/HotPatch/HotPatchClient.h"
#include "Platform/Sharing/QQApi.h"
#include "Platform/Sharing/ShareLibrary.h"
#include "Platform/Sharing/WeChatApi.h"
#include "Platform/UIKit/UIScreen.h"
#include "Utils/Chat/HookRCLocalNotification.h"
#include "Utils/Chat/RongIMDataSource.h"
#include "Utils/GuideTool.h"
#include "Utils/SignOut.h"
#include "Utils/UMengAnalytic.h"
#include "Views/GraffitiBoard/ImageManger.h"

namespace {

// Both update alerts report to the same click handler, which tells them apart by these tags, so
// the two values must differ.
const long kForcedUpdateAlertTag = 19881231;
const long kOptionalUpdateAlertTag = 19880219;
const char* const kVersionAppCode = "kavo_student";
const char* const kVersionOSType = "1";
const double kUpdateFadeOutSeconds = 1.0;
const unsigned kVibrateSound = 4095;
const unsigned kNotificationSound = 1007;

// Keys are looked up by a dotted path in the bundle's info dictionary: "qq" reads
// KAVOApplicationKeys.qq.
std::string applicationKey(const std::string& name) {
    return Bundle::main().stringForInfoDictionaryKey("KAVOApplicationKeys." + name);
}

}  // namespace

// messageObserver_ is set only during launch, so a delegate that never launched has nothing to
// remove.
AppDelegate::~AppDelegate() {
    if (messageObserver_) ChatClient::shared().removeMessageObserver(messageObserver_);
}

// This works only while a shared_ptr owns the delegate, so it must not be called from the
// constructor or the destructor.
std::shared_ptr<AppDelegate> AppDelegate::shared() {
    return std::static_pointer_cast<AppDelegate>(shared_from_this());
}

// The order matters. _initRCIM sets up the chat client before the launch options and the observer
// are given to it, and services must exist before createInitialViewController, which hands it to
// the first view model. The window comes last because it needs a root controller.
bool AppDelegate::applicationDidFinishLaunchingWithOptions(UIApplication& application,
                                                           const Value& launchOptions) {
    HookRCLocalNotification::hook();
    HotPatchClient::shared().startWithAppKey(applicationKey("jspatch"));
    // Audio-session errors leave the app silent but running.
    AudioSession::shared().setCategory(AudioSessionCategory::Playback);
    AudioSession::shared().setActive(true);
    AudioSession::shared().beginReceivingRemoteControlEvents();
    bindSharePlatform();
    _initUmeng();
    _initCoreDate();
    _initRCIM();
    // A board still open when its process ended left its snapshots behind; a board open now in
    // another process on this data keeps its own.
    ImageManger::sharedImageManger().removeImagesOfClosedBoards();

    application.registerUserNotificationSettings(
        {UIUserNotificationTypeBadge | UIUserNotificationTypeSound | UIUserNotificationTypeAlert});

    auto& chat = ChatClient::shared();
    chat.recordLaunchOptions(launchOptions);
    Value pushExtras = chat.launchPushExtras(launchOptions);
    if (pushExtras.isNull()) {
        logLine("The launch did not come from a chat push.");
    } else {
        logLine("The launch came from a chat push:");
        for (const auto& [key, value] : pushExtras.dictionary()) logLine(key + " = " + value.string());
    }
    // The chat client keeps this callback, so a strong pointer in it would keep the delegate alive
    // and its destructor, which removes the observer, would never run.
    std::weak_ptr<AppDelegate> weak = shared();
    messageObserver_ = chat.addMessageObserver([weak](const ChatMessage& message) {
        if (auto self = weak.lock()) self->didReceiveMessageNotification(message);
    });

    application.setStatusBarStyle(UIStatusBarStyle::LightContent);

    services = std::make_shared<KAVOViewModelServicesImpl>();
    navigationControllerStack = KAVONavigationControllerStack::create(services);
    auto navigationController = std::make_shared<KAVONavigationController>(createInitialViewController());
    navigationControllerStack->pushNavigationController(navigationController);

    _checkVersion();

    // A window that is already set is kept, and only a missing one is created at the size of the
    // screen.
    if (!window) window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    if (GuideTool::isShowGuide()) {
        // The first screen stays on the stack unseen; leaving the guide makes a new sign-in screen the root.
        window->setRootViewController(createGuidViewController());
    } else {
        window->setRootViewController(navigationController);
    }
    window->makeKeyAndVisible();
    return true;
}

void AppDelegate::bindSharePlatform() {
    // The first callback links a platform's own API and the second supplies its keys. A platform
    // added to the list needs a branch in both.
    ShareLibrary::shared().registerApp(
        applicationKey("shareSDK"), {SharePlatformType::WeChat, SharePlatformType::QQ},
        [](SharePlatformType platform, ShareConnectors& connectors) {
            if (platform == SharePlatformType::QQ) connectors.connectQQ(QQApi::shared());
            if (platform == SharePlatformType::WeChat) connectors.connectWeChat(WeChatApi::shared());
        },
        [](SharePlatformType platform, SharePlatformConfiguration& configuration) {
            if (platform == SharePlatformType::QQ) {
                configuration.setupQQ(applicationKey("qq"), applicationKey("qqKey"), ShareAuthType::Both);
            }
            if (platform == SharePlatformType::WeChat) {
                configuration.setupWeChat(applicationKey("wechat"), applicationKey("wechatSecret"));
            }
        });
}

void AppDelegate::_initUmeng() {
    UMengAnalytic::UMengAnalyticStart();
}

void AppDelegate::_initCoreDate() {
    CoreDataStack::setupCoreDataStackWithStoreNamed(kStoreName, mergedModel());
}

// Prepares the chat client in one pass: key, the app's own message types, relay address, delegate,
// and then the user data it shows. It reads the account record, so launch calls it after
// _initCoreDate.
void AppDelegate::_initRCIM() {
    auto& chat = ChatClient::shared();
    chat.initWithAppKey(applicationKey("rongCloud"));
    chat.registerMessageType(ChatMessageType::of<CommentMessage>());
    chat.registerMessageType(ChatMessageType::of<ContinuedClassReminderMessage>());
    chat.registerMessageType(ChatMessageType::of<SystemUpdateMessage>());
    // Without a chat service of its own configured, the client receives nothing.
    chat.setRelayURL(Bundle::main().stringForInfoDictionaryKey("KAVOServiceURLs.chat"));
    chat.setConnectionStatusDelegate(shared());

    // The largest phone's screen takes larger portraits.
    CGSize mode = UIScreen::mainScreen().currentModeSize();
    // Only an exact match counts: a mode of 1242 × 2208 gives portraits of 56 × 56, while 750 ×
    // 1334, or any other size, gives 46 × 46.
    bool largest = mode.width == 1242 && mode.height == 2208;
    chat.setGlobalConversationPortraitSize(largest ? ChatPortraitSize{56, 56} : ChatPortraitSize{46, 46});
    chat.setUserInfoDataSource(RongIMDataSource::shareInstance());
    // Signed in on an earlier run, the student writes as herself before a connection names her.
    if (auto account = CurrentAccount::record())
        chat.setCurrentUserInfo({account->userId, account->studentName, account->portraitUrl});

    // With location services switched off no manager is made at all. Otherwise it is kept in a
    // member, so it lives on after this method returns, and its delegate and limits are set before
    // updates start.
    if (LocationManager::locationServicesEnabled()) {
        locationManager = std::make_shared<LocationManager>();
        locationManager->setDelegate(shared());
        locationManager->setDesiredAccuracy(LocationManager::kAccuracyBest);
        locationManager->setDistanceFilter(100);
        locationManager->requestAlwaysAuthorization();
        locationManager->setAllowsBackgroundLocationUpdates(false);
        locationManager->startUpdatingLocation();
    }
    chat.loadLocationMessageType();
}

// The home screen needs a non-empty access token, a non-empty raw login and an account record. If
// one is missing, say the token and login are there but the record is not, the sign-in screen is
// made instead. Either way viewModel is set to the model of the screen returned.
std::shared_ptr<UIViewController> AppDelegate::createInitialViewController() {
    auto account = CurrentAccount::record();
    auto accessToken = SessionKeychain::accessToken();
    auto rawLogin = SessionKeychain::rawLogin();
    if (accessToken && isExist(*accessToken) && rawLogin && isExist(*rawLogin) && account) {
        // The text "1" asks the home screen to sign in again in the background.
        auto home = create<HomePageViewModel>(services, "1");
        viewModel = home;
        return std::make_shared<HomePageViewController>(home);
    }
    auto login = create<LoginViewModel>(services);
    viewModel = login;
    return std::make_shared<LoginViewController>(login);
}

// Called after createInitialViewController, so viewModel now points to the guide's model and no
// longer to that of the screen waiting on the stack.
std::shared_ptr<UIViewController> AppDelegate::createGuidViewController() {
    auto guide = create<GuidePageViewModel>(services, Value::Dictionary{{"enablePushButton", "1"}});
    viewModel = guide;
    return std::make_shared<GuidePageViewController>(guide);
}

// A failed request is ignored, so the app runs on without an update offer. The reply may come
// after the delegate is gone, hence the weak pointer.
void AppDelegate::_checkVersion() {
    std::weak_ptr<AppDelegate> weak = shared();
    KAVOEngine::shareManager().gainAppVersionWithAppCode(
        kVersionAppCode, kVersionOSType,
        [weak](int, int, const Value&, const Value& payload) {
            if (auto self = weak.lock()) self->offerUpdate(payload);
        },
        [](int, const HttpError&) {});
}

// The reply's result code and message say nothing here; only the newest version, the first
// element of the payload, is read. Any other payload is ignored.
void AppDelegate::offerUpdate(const Value& payload) {
    // The array and its count are checked before element 0 is touched, so an empty list ends here.
    if (!payload.isArray() || payload.count() == 0 || !payload[0].isDictionary()) return;
    const Value& newest = payload[0];
    if (!newest.contains("status") || newest["status"].integer() != 1) return;
    int64_t bundleVersion = Value(Bundle::main().stringForInfoDictionaryKey("CFBundleVersion")).integer();
    // Build numbers are compared as integers and an equal one is not newer: with build 120
    // installed, a reply of 120 shows nothing and 121 shows the alert.
    if (newest["buildCode"].integer() <= bundleVersion) return;

    // The address is kept in a member because the click that opens it comes later, in
    // alertViewClickedButtonAtIndex.
    updateURL = newest["url"].string();
    bool forced = newest["updateType"].integer() == 1;
    auto alert = std::make_shared<UIAlertView>("版本更新", newest["description"].string(), shared(),
                                               forced ? "" : "取消", std::vector<std::string>{"更新"});
    // The tag also settles which button means yes: the update button is expected at index 0 on a
    // forced alert and at index 1, after the cancel button, on an optional one.
    alert->setTag(forced ? kForcedUpdateAlertTag : kOptionalUpdateAlertTag);
    alert->show();
}

// A cancelled optional update returns early and leaves the app running. An accepted one opens the
// address first and then ends the app, after the fade if there is a window.
void AppDelegate::alertViewClickedButtonAtIndex(UIAlertView& alertView, long buttonIndex) {
    bool accepted = (alertView.tag() == kForcedUpdateAlertTag && buttonIndex == 0) ||
                    (alertView.tag() == kOptionalUpdateAlertTag && buttonIndex == 1);
    if (!accepted) return;
    auto& application = UIApplication::sharedApplication();
    application.openURL(updateURL);
    // The copy captured by the animation keeps the window alive until the animation lets go of it.
    auto fading = window;
    if (!fading) {
        application.exit(0);
        return;
    }
    UIView::animateWithDuration(
        kUpdateFadeOutSeconds,
        [fading] {
            fading->setAlpha(0);
            fading->setFrame(CGRectMake(0, fading->frame().size.width, 0, 0));
        },
        [](bool) { UIApplication::sharedApplication().exit(0); });
}

// Only a sign-in on another device and a refused token end the session; every other status is
// dropped here, so a passing loss of connection does not sign the student out.
void AppDelegate::onConnectionStatusChanged(ChatConnectionStatus status) {
    if (status != ChatConnectionStatus::KickedOfflineByOtherClient &&
        status != ChatConnectionStatus::TokenIncorrect) {
        return;
    }
    // The chat client reports on its own thread; screens and alerts belong to the main one.
    std::weak_ptr<AppDelegate> weak = shared();
    dispatchMain([weak, status] {
        if (auto self = weak.lock()) self->endSession(status);
    });
}

// The login name, user id, stored password and account row stay, so the sign-in screen can offer them.
void AppDelegate::endSession(ChatConnectionStatus status) {
    // onConnectionStatusChanged lets just two statuses through, so anything other than a sign-in
    // elsewhere is the refused token. A new status let through there would get the token message
    // here.
    bool elsewhere = status == ChatConnectionStatus::KickedOfflineByOtherClient;
    if (elsewhere) {
        // Neither alert has a delegate, so a tap on its button never reaches the update handler
        // above.
        std::make_shared<UIAlertView>("提示", "您的帐号在别的设备上登录，您被迫下线！", nullptr, "知道了",
                                      std::vector<std::string>{})
            ->show();
    }
    // signOut returns the model that takes the place of the ended session's, and it must be stored
    // so that viewModel does not keep the old one.
    viewModel = signOut(services, SignOutCause::chatService);
    if (!elsewhere) {
        std::make_shared<UIAlertView>("", "Token已过期，请重新登录", nullptr, "确定",
                                      std::vector<std::string>{})
            ->show();
    }
}

void AppDelegate::didReceiveMessageNotification(const ChatMessage& message) {
    // Sent messages and those of system conversations do not count. The answer is worked out here
    // and captured as a bool, so the message itself need not outlive this call.
    bool counts = message.messageDirection == ChatMessageDirection::Receive &&
                  (message.conversationType == ChatConversationType::Private ||
                   message.conversationType == ChatConversationType::Group);
    // Delivered on the chat client's thread; the badge belongs to the main one.
    std::weak_ptr<AppDelegate> weak = shared();
    // Messages that do not count are passed on too, because raiseBadge also clears the badge of an
    // active app.
    dispatchMain([weak, counts] {
        if (auto self = weak.lock()) self->raiseBadge(counts);
    });
}

// The badge counts chat messages received while the app is not active.
void AppDelegate::raiseBadge(bool counts) {
    auto& application = UIApplication::sharedApplication();
    // The badge is raised first and then cleared if the app is active: from 3 it goes to 4 and
    // stays there in the background, but ends at 0 in an active app.
    if (counts) application.setApplicationIconBadgeNumber(application.applicationIconBadgeNumber() + 1);
    if (application.applicationState() == UIApplicationState::Active)
        application.setApplicationIconBadgeNumber(0);
}

// Counting starts again from 0 each time the app leaves the screen, so the badge shows what came
// in since then.
void AppDelegate::applicationDidEnterBackground(UIApplication& application) {
    application.setApplicationIconBadgeNumber(0);
}

void AppDelegate::applicationWillTerminate(UIApplication&) {
    CoreDataStack::cleanUp();
}

// The middle step of push registration: launch registers the settings, this answer asks for remote
// notifications, and the device token that follows goes to the chat client.
void AppDelegate::applicationDidRegisterUserNotificationSettings(UIApplication& application,
                                                                 const UIUserNotificationSettings&) {
    application.registerForRemoteNotifications();
}

// The token arrives as raw bytes and the chat client is given text, so the bytes are written out
// in hexadecimal.
std::string AppDelegate::deviceTokenText(const std::vector<uint8_t>& token) {
    return hexadecimalText(token);
}

void AppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    UIApplication&, const std::vector<uint8_t>& token) {
    ChatClient::shared().setDeviceToken(deviceTokenText(token));
}

// The chat client records the event before the two sounds are played, and the notification opens
// no screen from here.
void AppDelegate::applicationDidReceiveLocalNotification(
    UIApplication&, const std::shared_ptr<UILocalNotification>& notification) {
    ChatClient::shared().recordLocalNotificationEvent(Value(notification));
    AudioServicesPlaySystemSound(kVibrateSound);
    AudioServicesPlaySystemSound(kNotificationSound);
}

// The extras are only logged. Unlike the launch, which records its options, a push received here
// is recorded as a remote notification event.
void AppDelegate::applicationDidReceiveRemoteNotification(UIApplication&, const Value& userInfo) {
    auto& chat = ChatClient::shared();
    chat.recordRemoteNotificationEvent(userInfo);
    Value pushExtras = chat.remotePushExtras(userInfo);
    for (const auto& [key, value] : pushExtras.dictionary()) logLine(key + " = " + value.string());
}
