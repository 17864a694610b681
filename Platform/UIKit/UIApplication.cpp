/*
 * Keeps the state of the single application object and records what the app asks of the device, so
 * that it can be read back later. Requests from the app append to lists or counters, and URL
 * questions are answered by a handler if one is set, else by the installed schemes. The launch and
 * simulate calls play the device's part by moving state_ and telling the delegate in a fixed
 * order. Since the object outlives its users, reset() is what separates one run from the next.
 */
#include "Platform/UIKit/UIApplication.h"

#include <cstdlib>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/InstalledAppSchemes.h"
#include "Platform/UIKit/PhoneHandOff.h"
#include "Platform/UIKit/UIWindow.h"

UIApplication& UIApplication::sharedApplication() {
    // Made on first use and never destroyed, like the process's one application object.
    static auto* application = new UIApplication();
    return *application;
}

std::shared_ptr<UIWindow> UIApplication::keyWindow() const {
    return UIWindow::keyWindow();
}

std::vector<std::shared_ptr<UIWindow>> UIApplication::windows() const {
    return UIWindow::visibleWindows();
}

void UIApplication::setStatusBarStyle(UIStatusBarStyle style, bool animated) {
    (void)animated;
    statusBarStyle_ = style;
}

// Recording works in a const method because queriedURLs_ is mutable. openURL asks answersOpen
// directly, so opening a URL does not count as a query.
bool UIApplication::canOpenURL(const std::string& url) const {
    queriedURLs_.push_back(url);
    return answersOpen(url);
}

// A handler, when set, decides alone. Otherwise the text before the first colon is looked up,
// "tel" for "tel:123"; a URL with no colon, or starting with one, is refused.
bool UIApplication::answersOpen(const std::string& url) const {
    if (canOpen_) return canOpen_(url);
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    return InstalledAppSchemes::answers(std::string_view(url).substr(0, colon));
}

// The URL and its hand-off are recorded even when the answer is no, with the outcome passed into
// the hand-off text.
bool UIApplication::openURL(const std::string& url) {
    openedURLs_.push_back(url);
    bool opened = answersOpen(url);
    recordHandOff(handOffOfURL(url, opened));
    return opened;
}

void UIApplication::registerUserNotificationSettings(const UIUserNotificationSettings& settings) {
    notificationSettings_.push_back(settings);
    // The delegate is looked up when the block runs, so one replaced or cleared in the meantime is
    // respected. The settings are captured by value to outlive the caller's reference.
    dispatchMain([settings] {
        auto& app = UIApplication::sharedApplication();
        if (app.delegate_) app.delegate_->applicationDidRegisterUserNotificationSettings(app, settings);
    });
}

void UIApplication::registerForRemoteNotifications() {
    ++remoteRegistrations_;
}

// Does both registrations in one call, but without the confirmation to the delegate.
void UIApplication::registerForRemoteNotificationTypes(unsigned types) {
    notificationSettings_.push_back({types});
    ++remoteRegistrations_;
}

void UIApplication::scheduleLocalNotification(const std::shared_ptr<UILocalNotification>& notification) {
    if (notification) localNotifications_.push_back(notification);
}

void UIApplication::presentLocalNotificationNow(const std::shared_ptr<UILocalNotification>& notification) {
    if (notification) presentedNotifications_.push_back(notification);
}

// With a handler set this returns to the caller, so code after it still runs.
void UIApplication::exit(int code) {
    if (exitHandler_) {
        exitHandler_(code);
    } else {
        std::exit(code);
    }
}

// The delegate sees Inactive while it finishes launching and Active in applicationDidBecomeActive.
// A false answer is returned but does not stop activation; with no delegate the launch counts as
// successful.
bool UIApplication::launch(const std::shared_ptr<UIApplicationDelegate>& delegate,
                           const Value& launchOptions) {
    delegate_ = delegate;
    state_ = UIApplicationState::Inactive;
    bool launched = !delegate_ || delegate_->applicationDidFinishLaunchingWithOptions(*this, launchOptions);
    state_ = UIApplicationState::Active;
    if (delegate_) delegate_->applicationDidBecomeActive(*this);
    return launched;
}

// applicationWillResignActive is told before the state changes, applicationDidEnterBackground
// after. A second call in the background does nothing, so the delegate is not told twice.
void UIApplication::simulateEnterBackground() {
    if (state_ == UIApplicationState::Background) return;
    if (delegate_) delegate_->applicationWillResignActive(*this);
    state_ = UIApplicationState::Background;
    if (delegate_) delegate_->applicationDidEnterBackground(*this);
}

// Works only from Background and passes through Inactive, which is the state
// applicationWillEnterForeground sees.
void UIApplication::simulateEnterForeground() {
    if (state_ != UIApplicationState::Background) return;
    state_ = UIApplicationState::Inactive;
    if (delegate_) delegate_->applicationWillEnterForeground(*this);
    state_ = UIApplicationState::Active;
    if (delegate_) delegate_->applicationDidBecomeActive(*this);
}

void UIApplication::simulateTerminate() {
    if (delegate_) delegate_->applicationWillTerminate(*this);
}

void UIApplication::simulateDeviceToken(const std::vector<uint8_t>& token) {
    if (delegate_) delegate_->applicationDidRegisterForRemoteNotificationsWithDeviceToken(*this, token);
}

void UIApplication::simulateLocalNotification(const std::shared_ptr<UILocalNotification>& notification) {
    if (delegate_) delegate_->applicationDidReceiveLocalNotification(*this, notification);
}

void UIApplication::simulateRemoteNotification(const Value& userInfo) {
    if (delegate_) delegate_->applicationDidReceiveRemoteNotification(*this, userInfo);
}

// Fields are put back one by one, so a field added to the class needs a line here too, or its
// value carries over.
void UIApplication::reset() {
    delegate_.reset();
    state_ = UIApplicationState::Inactive;
    badge_ = 0;
    statusBarStyle_ = UIStatusBarStyle::Default;
    statusBarHidden_ = false;
    idleTimerDisabled_ = false;
    networkActivityIndicatorVisible_ = false;
    receivesRemoteControlEvents_ = false;
    openedURLs_.clear();
    handOffs_.clear();
    queriedURLs_.clear();
    canOpen_ = nullptr;
    notificationSettings_.clear();
    remoteRegistrations_ = 0;
    localNotifications_.clear();
    presentedNotifications_.clear();
    systemSounds_.clear();
    exitHandler_ = nullptr;
}

void AudioServicesPlaySystemSound(unsigned soundId) {
    UIApplication::sharedApplication().playSystemSound(soundId);
}
