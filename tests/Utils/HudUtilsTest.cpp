/*
 * Checks toasts, loading overlays and queued alert boxes by walking the view tree of a 320 by 568
 * window and advancing time by hand. Toasts are looked for directly on the window and overlays
 * directly on a view by their tag, while a spinner may lie at any depth. The tests share one
 * KAVOHudUtils, so the fixture resets it after each of them. Within a test the steps depend on
 * time, because a toast holds its place through 1.5 seconds of display and a 0.3 second fade.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "Categories/AlertHUDUtil.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIKeyboardNotifications.h"
#include "Platform/UIKit/UILabel.h"
#include "Utils/KAVOHudUtils.h"
#include "Views/GifView.h"
#include "support/WidgetFixture.h"

using namespace std::chrono_literals;

namespace {

class HudUtilsTest : public WidgetTest {
protected:
    void TearDown() override {
        hud().reset();
        // A keyboard height reported in one test would lift the toasts of the next one, so the
        // keyboard is reported as gone before the base class cleans up.
        NotificationCenter::defaultCenter().postNotificationName(UIKeyboardWillHideNotification);
        WidgetTest::TearDown();
    }

    static KAVOHudUtils& hud() { return KAVOHudUtils::shareInstance(); }

    // The toasts on the key window, bottom first.
    std::vector<std::shared_ptr<ProgressHUD>> toasts() const {
        std::vector<std::shared_ptr<ProgressHUD>> found;
        for (const auto& view : window->subviews()) {
            if (auto toast = std::dynamic_pointer_cast<ProgressHUD>(view)) found.push_back(toast);
        }
        return found;
    }

    static std::vector<std::shared_ptr<UIView>> overlays(const std::shared_ptr<UIView>& view) {
        std::vector<std::shared_ptr<UIView>> found;
        for (const auto& subview : view->subviews()) {
            if (subview->tag() == KAVOHudUtils::kLoadingTag) found.push_back(subview);
        }
        return found;
    }

    // Searches depth first and returns the first GifView met, or null when the whole subtree has
    // none.
    static std::shared_ptr<GifView> spinnerIn(const std::shared_ptr<UIView>& view) {
        for (const auto& subview : view->subviews()) {
            if (auto gif = std::dynamic_pointer_cast<GifView>(subview)) return gif;
            if (auto nested = spinnerIn(subview)) return nested;
        }
        return nullptr;
    }
};

TEST_F(HudUtilsTest, ToastShowsForOneAndAHalfSecondsAndDropsTextsArrivingMeanwhile) {
    hud().toggleMessage("网络连接失败");
    ASSERT_EQ(toasts().size(), 1u);
    auto first = toasts()[0];
    EXPECT_EQ(first->detailsLabelText, "网络连接失败");
    EXPECT_EQ(first->mode, ProgressHUDMode::Text);
    EXPECT_EQ(first->detailsLabelFont, UIFont::systemFontOfSize(16));

    // The text arriving at 1000 ms neither replaces the toast nor restarts its time: at 1499 ms
    // the first one still shows, at 1500 ms it starts to fade, at 1799 ms it is still held and at
    // 1800 ms it is gone.
    advance(1000ms);
    hud().toggleMessage("请输入密码");
    advance(499ms);
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toasts()[0], first);
    EXPECT_TRUE(first->isShowing());

    // At 1.5 s the toast fades; until the fade has ended it still holds the place.
    advance(1ms);
    EXPECT_FALSE(first->isShowing());
    // A text that comes during the fade is dropped and not queued, which is why no toast is left
    // once the fade has ended.
    hud().toggleMessage("仍在消失");
    advance(299ms);
    EXPECT_EQ(hud().msgHUD, first);
    advance(1ms);
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(hud().msgHUD, nullptr);

    hud().toggleMessage("下一条");
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toasts()[0]->detailsLabelText, "下一条");
}

TEST_F(HudUtilsTest, EmptyTextShowsNothingAndBlocksNothing) {
    hud().toggleMessage("");
    EXPECT_TRUE(toasts().empty());
    // Had the empty text taken the toast's place, this one would be dropped as a text arriving
    // meanwhile.
    hud().toggleMessage("保存成功");
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toasts()[0]->detailsLabelText, "保存成功");
}

TEST_F(HudUtilsTest, ToastSitsSixtyPointsAboveTheBottomOrTheKeyboard) {
    struct Case {
        const char* name;
        const char* notification;
        CGFloat keyboardHeight;
        CGFloat expectedCenterY;
    };
    // The order matters, as each case starts from the keyboard state of the one before. The centre
    // is 568 - 60 = 508 without a keyboard and 508 - 216 = 292 with one, and the last case must
    // come back to 508.
    const Case cases[] = {
        {"no keyboard", nullptr, 0, 568 - 60},
        {"keyboard up", UIKeyboardWillShowNotification, 216, 568 - 60 - 216},
        {"keyboard down again", UIKeyboardWillHideNotification, 0, 568 - 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.notification) {
            Value info = Value::Dictionary{
                {UIKeyboardFrameEndUserInfoKey,
                 valueWithCGRect(CGRectMake(0, 568 - c.keyboardHeight, 320, c.keyboardHeight))}};
            NotificationCenter::defaultCenter().postNotificationName(c.notification, nullptr, info);
        }
        hud().toggleMessage(c.name);
        ASSERT_EQ(toasts().size(), 1u);
        EXPECT_DOUBLE_EQ(toasts()[0]->boxCenter().y, c.expectedCenterY);
        // Display and fade together take 1500 + 300 ms. With a shorter wait the next case's text
        // would be dropped.
        advance(1800ms);
        ASSERT_TRUE(toasts().empty());
    }
}

TEST_F(HudUtilsTest, NoKeyWindowShowsNoToastAndKeepsNothing) {
    window->setHidden(true);
    ASSERT_EQ(UIWindow::keyWindow(), nullptr);
    hud().toggleMessage("网络连接失败");
    // A toast kept here without a window to show it would hold the place and block later texts.
    EXPECT_EQ(hud().msgHUD, nullptr);
}

TEST_F(HudUtilsTest, OverlaySpinnerStandsAtTheScreensMiddleWhateverTheViewsWidth) {
    struct Case {
        const char* name;
        unsigned position;
        bool clear;
        CGFloat spinnerY;
        UIColor background;
    };
    // The heights are shares of 568 - 64 = 504 and give the spinner's top edge, not its centre:
    // 252 for position 0 and 168 for position 1.
    const Case cases[] = {
        {"position 0", 0, true, (568 - 64) / 2.0, UIColor::clearColor()},
        {"position 1 on white", 1, false, (568 - 64) / 3.0, UIColor::whiteColor()},
        {"position 1 clear", 1, true, (568 - 64) / 3.0, UIColor::clearColor()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The view is 100 points wide and starts at 10, yet the spinner's x is (320 - 32) / 2 =
        // 144, beyond the view's right edge, because it is worked out from the screen's width.
        auto narrow = std::make_shared<UIView>(CGRectMake(10, 0, 100, 400));
        window->addSubview(narrow);
        hud().toggleLoadingInView(narrow, c.position, c.clear);
        auto shown = overlays(narrow);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->frame(), narrow->bounds());
        EXPECT_EQ(shown[0]->backgroundColor(), c.background);
        auto spinner = spinnerIn(shown[0]);
        ASSERT_NE(spinner, nullptr);
        EXPECT_EQ(spinner->frame(), CGRectMake((320 - 32) / 2.0, c.spinnerY, 32, 32));
        EXPECT_EQ(spinner->count(), 8u);
        hud().hideLoadingInView(narrow);
        narrow->removeFromSuperview();
    }
}

TEST_F(HudUtilsTest, HidingRemovesEveryOverlaySoTouchesReachTheContentAgain) {
    auto content = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
    window->addSubview(content);
    auto button = std::make_shared<UIButton>(CGRectMake(0, 100, 320, 44));
    int taps = 0;
    button->addTarget(
        nullptr, [&](const auto&) { ++taps; }, UIControlEventTouchUpInside);
    content->addSubview(button);

    // Two calls stack two overlays on the same view. Hiding must take away both, since a single
    // one left behind would go on catching the touches.
    hud().toggleLoadingInView(content);
    hud().toggleLoadingInView(content);
    ASSERT_EQ(overlays(content).size(), 2u);
    // The point lies inside the button, which covers 100 to 144 in height, so it is the overlays
    // that keep the tap from it.
    window->sendTap({160, 120});
    EXPECT_EQ(taps, 0) << "the overlay takes the touch";

    // The weak pointer does not keep the spinner alive, so its expiry after hiding shows that
    // nothing else holds it either.
    std::weak_ptr<GifView> spinner = spinnerIn(overlays(content)[0]);
    hud().hideLoadingInView(content);
    EXPECT_TRUE(overlays(content).empty());
    EXPECT_TRUE(hud().hudArr.empty());
    EXPECT_TRUE(spinner.expired()) << "the spinner went with its overlay";
    window->sendTap({160, 120});
    EXPECT_EQ(taps, 1);

    // Hiding again, or hiding a null view, is allowed and changes nothing.
    hud().hideLoadingInView(content);
    hud().hideLoadingInView(nullptr);
    EXPECT_EQ(taps, 1);
}

TEST_F(HudUtilsTest, HidingAViewWithoutItsOwnOverlayLeavesOtherOverlays) {
    auto first = std::make_shared<UIView>(CGRectMake(0, 0, 320, 200));
    auto second = std::make_shared<UIView>(CGRectMake(0, 200, 320, 200));
    window->addSubview(first);
    window->addSubview(second);
    hud().toggleLoadingInView(first);
    hud().hideLoadingInView(second);
    EXPECT_EQ(overlays(first).size(), 1u);
    ASSERT_EQ(hud().hudArr.size(), 1u);
    // The entries are weak pointers to the views that carry overlays, so lock() gives back the
    // view itself.
    EXPECT_EQ(hud().hudArr[0].lock(), first);
}

TEST_F(HudUtilsTest, SignInAndUploadOverlaysShowADarkBox) {
    auto view = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
    window->addSubview(view);

    hud().toggleLoginLoadingInView(view);
    auto box = overlays(view).at(0)->subviews().at(0);
    // The top edge is 504 / 2 - 50 = 202 and the left edge (320 - 100) / 2 = 110. Inside the box
    // the spinner is centred both ways at (100 - 32) / 2 = 34.
    EXPECT_EQ(box->frame(), CGRectMake(110, (568 - 64) * 0.5 - 50, 100, 100));
    EXPECT_EQ(box->backgroundColor(), UIColor::blackColor().colorWithAlphaComponent(0.5));
    EXPECT_EQ(box->layer().cornerRadius, 8);
    EXPECT_EQ(spinnerIn(box)->frame(), CGRectMake(34, 34, 32, 32));
    hud().hideLoadingInView(view);

    hud().toggleUploadLoadingInView(view);
    box = overlays(view).at(0)->subviews().at(0);
    // The spinner sits at 20 instead of 34 to make room for the label: it ends at 52 and the label
    // starts at 54.
    EXPECT_EQ(spinnerIn(box)->frame(), CGRectMake(34, 20, 32, 32));
    auto label = std::dynamic_pointer_cast<UILabel>(box->subviews().back());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "上传中...");
    EXPECT_EQ(label->frame(), CGRectMake(0, 54, 100, 34));
    EXPECT_EQ(label->font(), UIFont::fontWithName("Arial", 14));
    ScreenDescription description;
    window->describeTree(description);
    EXPECT_TRUE(description.contains("loading"));
    EXPECT_TRUE(description.contains("上传中..."));
}

TEST_F(HudUtilsTest, DismissAllTakesDownEveryQueuedHud) {
    auto view = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
    window->addSubview(view);
    auto first = hudWithSuperView(view, true);
    auto second = hudWithSuperView(view, true);
    EXPECT_EQ(first->superview(), view);
    EXPECT_EQ(second->superview(), nullptr) << "one box at a time";
    // Two boxes were made but the count is 1, the same as with the single box in the next test.
    EXPECT_EQ(getDismissQueenCount(), 1u);

    hud().dismissAllHUDWhenEnterVC();
    EXPECT_EQ(getDismissQueenCount(), 0u);
    EXPECT_EQ(getRetainQueenCount(), 0u);
    EXPECT_TRUE(AlertHUD::displayQueue().empty());
    // The counts drop at once, but a box leaves its view at the end of its exit, so the superviews
    // are looked at after 300 ms.
    advance(300ms);
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(second->superview(), nullptr);
}

TEST_F(HudUtilsTest, DismissCurrentOnlyForItsOwnParent) {
    auto view = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
    auto other = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
    window->addSubview(view);
    auto shown = hudWithSuperView(view, true);
    EXPECT_EQ(shown->backgroundColor(), UIColor::blackColor().colorWithAlphaComponent(0.9));
    EXPECT_EQ(shown->hudType, 1);

    // A dismissal for another parent must leave the box alone, so the count stays at 1 until its
    // own parent is named.
    dismissCurrentHUDWithSuperView(other);
    EXPECT_EQ(getDismissQueenCount(), 1u);
    dismissCurrentHUDWithSuperView(view);
    EXPECT_EQ(getDismissQueenCount(), 0u);
    EXPECT_EQ(getRetainQueenCount(), 1u) << "kept until its exit ends";
    advance(300ms);
    EXPECT_EQ(getRetainQueenCount(), 0u);
    EXPECT_EQ(shown->superview(), nullptr);
}

}  // namespace
