#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/TimeZone.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/UIResponder.h"
#include "Platform/UIKit/UIViewController.h"

class UIApplication;
class UIWindow;

enum class UIApplicationState { Active = 0, Inactive = 1, Background = 2 };
enum class UIStatusBarAnimation { None, Fade, Slide };

enum UIUserNotificationType : unsigned {
    UIUserNotificationTypeNone = 0,
    UIUserNotificationTypeBadge = 1u << 0,
    UIUserNotificationTypeSound = 1u << 1,
    UIUserNotificationTypeAlert = 1u << 2,
};

struct UIUserNotificationSettings {
    unsigned types = UIUserNotificationTypeNone;
    bool operator==(const UIUserNotificationSettings&) const = default;
};

// A notification the app schedules on the device, or that arrives while it runs.
class UILocalNotification : public Object {
public:
    // The calendar unit "day", as a repeat interval.
    static constexpr int kRepeatIntervalDay = 16;

    std::string alertBody;
    std::string alertAction;
    std::string soundName;
    int applicationIconBadgeNumber = 0;
    Value userInfo;
    std::optional<Date> fireDate;
    std::optional<TimeZone> timeZone;
    // A calendar unit; 0 for none.
    int repeatInterval = 0;

    std::string className() const override { return "UILocalNotification"; }
};

// What the application tells its delegate. Every call has an empty default.
class UIApplicationDelegate {
public:
    virtual ~UIApplicationDelegate() = default;

    virtual bool applicationDidFinishLaunchingWithOptions(UIApplication& application,
                                                          const Value& launchOptions) {
        (void)application;
        (void)launchOptions;
        return true;
    }
    virtual void applicationWillResignActive(UIApplication& application) { (void)application; }
    virtual void applicationDidEnterBackground(UIApplication& application) { (void)application; }
    virtual void applicationWillEnterForeground(UIApplication& application) { (void)application; }
    virtual void applicationDidBecomeActive(UIApplication& application) { (void)application; }
    virtual void applicationWillTerminate(UIApplication& application) { (void)application; }
    virtual void applicationDidRegisterUserNotificationSettings(UIApplication& application,
                                                                const UIUserNotificationSettings& settings) {
        (void)application;
        (void)settings;
    }
    virtual void applicationDidRegisterForRemoteNotificationsWithDeviceToken(
        UIApplication& application, const std::vector<uint8_t>& token) {
        (void)application;
        (void)token;
    }
    virtual void applicationDidFailToRegisterForRemoteNotificationsWithError(UIApplication& application,
                                                                             const std::string& error) {
        (void)application;
        (void)error;
    }
    virtual void applicationDidReceiveLocalNotification(
        UIApplication& application, const std::shared_ptr<UILocalNotification>& notification) {
        (void)application;
        (void)notification;
    }
    virtual void applicationDidReceiveRemoteNotification(UIApplication& application, const Value& userInfo) {
        (void)application;
        (void)userInfo;
    }
};

// The running application: its state, badge and status bar, and everything the app asks of the
// device (opening URLs, placing calls, notification registration, system sounds, exit), which it
// records for tests and answers as they set. The device's side (launch, going to the background,
// a device token, an incoming notification) is driven by the simulate... calls.
//
//   auto& app = UIApplication::sharedApplication();
//   app.setExitHandler([&](int code) { exitCode = code; });
//   app.launch(delegate, Value());
class UIApplication : public UIResponder {
public:
    static UIApplication& sharedApplication();

    void setDelegate(const std::shared_ptr<UIApplicationDelegate>& delegate) { delegate_ = delegate; }
    std::shared_ptr<UIApplicationDelegate> delegate() const { return delegate_; }

    std::shared_ptr<UIWindow> keyWindow() const;
    std::vector<std::shared_ptr<UIWindow>> windows() const;

    UIApplicationState applicationState() const { return state_; }
    int applicationIconBadgeNumber() const { return badge_; }
    // Negative numbers clear the badge, as 0 does.
    void setApplicationIconBadgeNumber(int number) { badge_ = number < 0 ? 0 : number; }
    UIStatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(UIStatusBarStyle style, bool animated = false);
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden, UIStatusBarAnimation animation = UIStatusBarAnimation::None) {
        (void)animation;
        statusBarHidden_ = hidden;
    }
    bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
    void setIdleTimerDisabled(bool disabled) { idleTimerDisabled_ = disabled; }
    bool isNetworkActivityIndicatorVisible() const { return networkActivityIndicatorVisible_; }
    void setNetworkActivityIndicatorVisible(bool visible) { networkActivityIndicatorVisible_ = visible; }

    // URLs: every request is recorded; the answer comes from the handler tests set, else from
    // the device: the system's own schemes (web, telephone, mail, messages, maps) and those of
    // the apps listed in InstalledAppSchemes can be opened.
    bool canOpenURL(const std::string& url) const;
    bool openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }
    // The URLs asked about with canOpenURL(), in order.
    const std::vector<std::string>& queriedURLs() const { return queriedURLs_; }
    void setURLOpenHandler(std::function<bool(const std::string& url)> handler) {
        canOpen_ = std::move(handler);
    }

    // What the app handed to the rest of the phone, as a person is told it (PhoneHandOff.h), in
    // order: every URL opened, and what components add (the maps showing a way, a share).
    void recordHandOff(std::string told) { handOffs_.push_back(std::move(told)); }
    const std::vector<std::string>& handOffs() const { return handOffs_; }

    // Notifications: recorded. Registering settings makes the device confirm them to the
    // delegate on a later turn of the main loop.
    void registerUserNotificationSettings(const UIUserNotificationSettings& settings);
    void registerForRemoteNotifications();
    void registerForRemoteNotificationTypes(unsigned types);
    const std::vector<UIUserNotificationSettings>& registeredNotificationSettings() const {
        return notificationSettings_;
    }
    int remoteNotificationRegistrations() const { return remoteRegistrations_; }
    void scheduleLocalNotification(const std::shared_ptr<UILocalNotification>& notification);
    const std::vector<std::shared_ptr<UILocalNotification>>& scheduledLocalNotifications() const {
        return localNotifications_;
    }
    void cancelAllLocalNotifications() { localNotifications_.clear(); }
    // Shows the notification now; each presentation is recorded, the same object as often as shown.
    void presentLocalNotificationNow(const std::shared_ptr<UILocalNotification>& notification);
    const std::vector<std::shared_ptr<UILocalNotification>>& presentedLocalNotifications() const {
        return presentedNotifications_;
    }

    void beginReceivingRemoteControlEvents() { receivesRemoteControlEvents_ = true; }
    void endReceivingRemoteControlEvents() { receivesRemoteControlEvents_ = false; }
    bool receivesRemoteControlEvents() const { return receivesRemoteControlEvents_; }

    // System sounds and vibration the app plays, in order.
    void playSystemSound(unsigned soundId) { systemSounds_.push_back(soundId); }
    const std::vector<unsigned>& playedSystemSounds() const { return systemSounds_; }

    // Ends the process through the exit handler (by default std::exit); tests replace it.
    void exit(int code);
    void setExitHandler(std::function<void(int code)> handler) { exitHandler_ = std::move(handler); }
    const std::function<void(int code)>& exitHandler() const { return exitHandler_; }

    // The device's side.
    // Launch: the delegate's didFinishLaunching, then the application becomes active.
    bool launch(const std::shared_ptr<UIApplicationDelegate>& delegate, const Value& launchOptions);
    void simulateEnterBackground();
    void simulateEnterForeground();
    void simulateTerminate();
    void simulateDeviceToken(const std::vector<uint8_t>& token);
    void simulateLocalNotification(const std::shared_ptr<UILocalNotification>& notification);
    void simulateRemoteNotification(const Value& userInfo);
    void setApplicationState(UIApplicationState state) { state_ = state; }

    // Back to a fresh application: no delegate, nothing recorded, default handlers and state.
    void reset();

    std::string className() const override { return "UIApplication"; }

private:
    UIApplication() = default;
    bool answersOpen(const std::string& url) const;

    std::shared_ptr<UIApplicationDelegate> delegate_;
    // Read off the main thread too: the chat client tells on its own thread whether a message
    // arrived while the application was active.
    std::atomic<UIApplicationState> state_ = UIApplicationState::Inactive;
    int badge_ = 0;
    UIStatusBarStyle statusBarStyle_ = UIStatusBarStyle::Default;
    bool statusBarHidden_ = false;
    bool idleTimerDisabled_ = false;
    bool networkActivityIndicatorVisible_ = false;
    bool receivesRemoteControlEvents_ = false;
    std::vector<std::string> openedURLs_;
    std::vector<std::string> handOffs_;
    mutable std::vector<std::string> queriedURLs_;
    std::function<bool(const std::string&)> canOpen_;
    std::vector<UIUserNotificationSettings> notificationSettings_;
    int remoteRegistrations_ = 0;
    std::vector<std::shared_ptr<UILocalNotification>> localNotifications_;
    std::vector<std::shared_ptr<UILocalNotification>> presentedNotifications_;
    std::vector<unsigned> systemSounds_;
    std::function<void(int)> exitHandler_;
};

// The system-sound call as the app makes it; recorded by the application.
void AudioServicesPlaySystemSound(unsigned soundId);
