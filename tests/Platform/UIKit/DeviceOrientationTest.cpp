/*
 * Turns the shared device and checks what follows: the screen's bounds change, the visible screen
 * is told, and a keyboard that is up moves. The orientation tests run on a fixture whose window
 * shows a TurningScreen inside a navigation controller; that screen notes each turn and can refuse
 * one. The device and the call recorder outlive a test, so the fixture resets the one and clears
 * the other first. Two tests without the fixture cover a layer's animations and clock, and the
 * chat's alert sound switch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/Chat/ChatClient.h"
#include "Platform/Components/CallRecorder.h"
#include "Platform/UIKit/CALayer.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/UIDevice.h"
#include "Platform/UIKit/UIKeyboard.h"
#include "Platform/UIKit/UIKeyboardNotifications.h"
#include "Platform/UIKit/UITextField.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIWindow.h"
#include "UIKitTestSupport.h"

namespace {

// A screen that keeps what the device told it and turns only when allowed.
class TurningScreen : public UIViewController {
public:
    bool shouldAutorotate() const override { return allowed; }
    void willAnimateRotationToInterfaceOrientation(UIInterfaceOrientation orientation, double) override {
        turns.push_back(orientation);
        // Read during the callback, which shows that the screen already has its new size by then:
        // 568 wide for a turn to landscape.
        screenWidths.push_back(UIScreen::mainScreen().bounds().size.width);
    }

    bool allowed = true;
    std::vector<int> turns;
    std::vector<CGFloat> screenWidths;
};

class DeviceOrientationTest : public UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        UIDevice::currentDevice().reset();
        CallRecorder::shared().clear();
        window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
        window->setRootViewController(std::make_shared<UINavigationController>(screen));
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        window->setHidden(true);
        UIDevice::currentDevice().reset();
        UIKitTest::TearDown();
    }

    std::shared_ptr<TurningScreen> screen = std::make_shared<TurningScreen>();
    std::shared_ptr<UIWindow> window;
};

TEST_F(DeviceOrientationTest, TheSetterTurnsTheScreenAndTellsTheVisibleScreenOnlyWhenItTurns) {
    UIDevice& device = UIDevice::currentDevice();
    ASSERT_TRUE(device.respondsToSelector("setOrientation:"));
    EXPECT_FALSE(device.respondsToSelector("setFrame:"));

    device.setOrientation(UIInterfaceOrientationLandscapeRight);
    // The same orientation again is no turn, so the two calls leave a single entry, 3 for
    // landscape right.
    device.setOrientation(UIInterfaceOrientationLandscapeRight);
    EXPECT_EQ(screen->turns, (std::vector<int>{3}));
    EXPECT_EQ(screen->screenWidths, (std::vector<CGFloat>{568}));

    device.setOrientation(UIInterfaceOrientationPortrait);
    EXPECT_EQ(screen->turns, (std::vector<int>{3, 1}));
    EXPECT_EQ(UIScreen::mainScreen().bounds().size.width, 320);

    screen->allowed = false;
    device.setOrientation(UIInterfaceOrientationLandscapeLeft);
    // Neither call turns anything: allowed refuses the first, and 9 is not an interface
    // orientation. The device stays in portrait.
    device.setOrientation(9);
    EXPECT_EQ(screen->turns.size(), 2u);
    EXPECT_EQ(device.orientation(), UIInterfaceOrientationPortrait);
    // Calls count whether or not they turn the screen: two to landscape right, one to portrait and
    // the two without effect.
    EXPECT_EQ(CallRecorder::shared().calls("UIDevice").size(), 5u);
}

TEST_F(DeviceOrientationTest, AKeyboardThatIsUpTurnsWithTheScreenAndSaysWhereItNowLies) {
    auto field = std::make_shared<UITextField>(CGRectMake(0, 100, 200, 30));
    screen->view()->addSubview(field);
    field->typeText("a");
    std::vector<CGRect> told;
    // Observing starts after typing has brought the keyboard up, so told holds only the frames
    // announced by the two turns.
    auto observer = NotificationCenter::defaultCenter().addObserver(
        UIKeyboardWillShowNotification, nullptr,
        [&told](const Notification& n) { told.push_back(CGRectValue(n.userInfo[UIKeyboardFrameEndUserInfoKey])); });

    UIDevice::currentDevice().setOrientation(UIInterfaceOrientationLandscapeRight);
    ASSERT_TRUE(UIKeyboard::window());
    // The keyboard keeps its height of 216 and lies at the bottom edge: 320 - 216 = 104 in
    // landscape, 568 - 216 = 352 in portrait.
    EXPECT_EQ(UIKeyboard::window()->frame(), CGRectMake(0, 104, 568, 216));
    UIDevice::currentDevice().setOrientation(UIInterfaceOrientationPortrait);
    EXPECT_EQ(UIKeyboard::window()->frame(), CGRectMake(0, 352, 320, 216));
    EXPECT_EQ(told, (std::vector<CGRect>{CGRectMake(0, 104, 568, 216), CGRectMake(0, 352, 320, 216)}));
    field->resignFirstResponder();
}

TEST(LayerAnimationTest, KeepsAnimationsByKeyAndPausesAndResumesItsClock) {
    CALayer layer;
    auto spin = CABasicAnimation::animationWithKeyPath("transform.rotation.z");
    spin.toValue = 6.2831855;
    layer.addAnimation(spin, "spin");
    ASSERT_TRUE(layer.animationForKey("spin"));
    EXPECT_EQ(layer.animationForKey("spin")->keyPath, "transform.rotation.z");

    layer.speed = 0;
    layer.timeOffset = 12;
    // Layer time is media time times speed, plus timeOffset. At speed 0 the media time drops out,
    // 100 * 0 + 12 = 12, so the layer stands still.
    EXPECT_DOUBLE_EQ(layer.convertTimeFromMedia(100), 12);
    layer.removeAnimationForKey("spin");
    EXPECT_FALSE(layer.animationForKey("spin"));
}

TEST(ChatAlertSoundTest, TheSwitchIsKeptAndRecorded) {
    CallRecorder::shared().clear();
    ChatClient::shared().setDisableMessageAlertSound(true);
    EXPECT_TRUE(ChatClient::shared().disableMessageAlertSound());
    ChatClient::shared().setDisableMessageAlertSound(false);
    EXPECT_FALSE(ChatClient::shared().disableMessageAlertSound());
    // Only the two setter calls count; reading the switch records nothing under Chat.
    EXPECT_EQ(CallRecorder::shared().calls("Chat").size(), 2u);
}

}  // namespace
