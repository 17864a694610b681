#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Chat/ChatClient.h"
#include "Platform/Location/LocationManager.h"
#include "Platform/UIKit/UIAlertView.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIWindow.h"
#include "Utils/KAVONavigationControllerStack.h"
#include "Utils/KAVOViewModelServicesImpl.h"
#include "View-Models/BaseClass/KAVOViewModel.h"

// The application delegate: starts every service the app uses in a fixed order, builds the
// services object and the navigation stack, chooses the first screen (guide pages, home screen
// with automatic sign-in, or sign-in), offers or forces a newer version, ends the session when
// the chat connection reports that it has ended, keeps the application badge and hands push
// events to the chat client. Made with std::make_shared and handed to UIApplication::launch().
class AppDelegate : public UIResponder,
                    public UIApplicationDelegate,
                    public UIAlertViewDelegate,
                    public ChatConnectionStatusDelegate,
                    public LocationManagerDelegate {
public:
    static constexpr const char* kStoreName = "KAVO49.sqlite";

    AppDelegate() = default;
    ~AppDelegate() override;

    // Made at launch, screen-sized, unless one was given before.
    std::shared_ptr<UIWindow> window;
    // Made at launch when location services are enabled.
    std::shared_ptr<LocationManager> locationManager;
    std::shared_ptr<KAVONavigationControllerStack> navigationControllerStack;
    // The view model of the screen made last here (guide, home or sign-in), while its screen keeps
    // it: the home screen of a session that has ended is kept by nobody.
    std::weak_ptr<KAVOViewModel> viewModel;
    std::shared_ptr<KAVOViewModelServicesImpl> services;
    // The download address of the last update offered.
    std::string updateURL;

    bool applicationDidFinishLaunchingWithOptions(UIApplication& application,
                                                  const Value& launchOptions) override;
    void applicationDidEnterBackground(UIApplication& application) override;
    void applicationWillTerminate(UIApplication& application) override;
    void applicationDidRegisterUserNotificationSettings(UIApplication& application,
                                                        const UIUserNotificationSettings& settings) override;
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(
        UIApplication& application, const std::vector<uint8_t>& token) override;
    void applicationDidReceiveLocalNotification(
        UIApplication& application, const std::shared_ptr<UILocalNotification>& notification) override;
    void applicationDidReceiveRemoteNotification(UIApplication& application, const Value& userInfo) override;

    // The two version alerts: accepting an update opens it, fades the window out and exits.
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, long buttonIndex) override;
    // Statuses 6 (signed in elsewhere) and 31004 (token refused) end the session; others are ignored.
    // Called on the chat client's thread.
    void onConnectionStatusChanged(ChatConnectionStatus status) override;
    // The badge rule for each message the chat client receives; called on the client's thread.
    void didReceiveMessageNotification(const ChatMessage& message);

    void bindSharePlatform();
    void _initUmeng();
    void _initCoreDate();
    void _initRCIM();
    // The home screen when a session is stored, else the sign-in screen.
    std::shared_ptr<UIViewController> createInitialViewController();
    std::shared_ptr<UIViewController> createGuidViewController();
    // Asks the IM/class server for a newer version and offers it.
    void _checkVersion();
    // Offers the version that a version reply's payload names first, when it is newer than the
    // bundle; forced when its "updateType" is 1. Any other payload is ignored.
    void offerUpdate(const Value& payload);

    // The device token as the chat client takes it: its bytes as bare lower-case hexadecimal digits.
    static std::string deviceTokenText(const std::vector<uint8_t>& token);

    std::string className() const override { return "AppDelegate"; }

private:
    std::shared_ptr<AppDelegate> shared();
    void endSession(ChatConnectionStatus status);
    void raiseBadge(bool counts);

    ChatClient::MessageObserverId messageObserver_ = 0;
};
