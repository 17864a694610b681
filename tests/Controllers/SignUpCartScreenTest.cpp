/*
 * Runs the class sign-up cart from adding classes to submitting them on a web page. Classes go
 * through the view model's command into stored records, and the screen follows those records on
 * later turns of the main loop, so the tests wait before they check. Submitting pushes a page
 * whose loads are answered by a handler or by the test server. A successful load empties the cart,
 * while close links and the exit alert decide which screen comes next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Controllers/BaseClass/KAVOWebViewController.h"
#include "Controllers/ClassSignUp/ClassSignUpViewController.h"
#include "Controllers/ClassSignUp/PayViewController.h"
#include "Models/Records/MyClassRecord.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UINavigationController.h"
#include "support/HomeFixture.h"

namespace {

// The code "A" gives a class named "A班".
Value cartClassNamed(const std::string& code) {
    return Value::Dictionary{{"ClassCode", code}, {"ClassName", code + "班"}};
}

// The cart pushed over an empty first screen of a signed-in student.
class SignUpCartScreenTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        // Comes before the app is built, so the cart opens for a signed-in student; the records
        // are counted under that student's id.
        signIn({});
        server.reply("/imserver/studentintentclass/add.do",
                     ScriptedReply::json(Value::Dictionary{{"status", 1}}));
        app = installDelegate(std::make_shared<UIViewController>());
        navigation = app->navigationControllerStack->topNavigationController();
        auto model = create<ClassSignUpViewModel>(app->services);
        app->services->pushViewModel(model, false);
        cart = std::dynamic_pointer_cast<ClassSignUpViewController>(navigation->topViewController());
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the cart
        // without checking it again.
        ASSERT_TRUE(cart);
        // The screen follows its cart on a later turn of the main loop.
        RunLoop::main().runOnce();
    }

    void addClasses(const Value::Array& classes) {
        cart->viewModel()->addRecordCommand->execute(classes);
        // Waits for the store and for the screen, since the confirm bar opens only after the
        // records are written. The count is compared with this call's classes alone, so the cart
        // has to be empty beforehand.
        runUntil([&] { return storedCount() == classes.size() && cart->confirmButtonConstraint > 0; });
    }

    size_t storedCount() const { return MyClassRecord::findByAttribute("myId", kUserId).size(); }

    // Submits the cart; the cart page's loads answer as `loadHandler` says.
    std::shared_ptr<PayViewController> submit(UIWebView::LoadHandler loadHandler) {
        EXPECT_TRUE(ScreenInspector::tap(cart->confirmButton));
        auto page = std::dynamic_pointer_cast<PayViewController>(navigation->topViewController());
        // Installed right after the push, before the main loop turns again, so the first load
        // already meets it. An empty string from the handler means the page loaded; other text is
        // the error it failed with.
        if (page) page->webView->setLoadHandler(std::move(loadHandler));
        return page;
    }

    std::shared_ptr<AppDelegate> app;
    UINavigationControllerPtr navigation;
    std::shared_ptr<ClassSignUpViewController> cart;
};

}  // namespace

TEST_F(SignUpCartScreenTest, TheBadgeSitsOnTheCentreOfTheClassCountLabel) {
    addClasses({cartClassNamed("A"), cartClassNamed("B")});
    ASSERT_EQ(cart->badgeView->superview(), cart->classAmountLabel);
    // Both rectangles are in the label's coordinates, because the badge is its subview: bounds for
    // the label, frame for the badge.
    CGRect label = cart->classAmountLabel->bounds();
    CGRect badge = cart->badgeView->frame();
    EXPECT_EQ(CGRectGetMidX(badge), CGRectGetMidX(label));
    EXPECT_EQ(CGRectGetMidY(badge), CGRectGetMidY(label));
}

TEST_F(SignUpCartScreenTest, TheBadgeEditButtonAndConfirmFollowTheCart) {
    EXPECT_TRUE(cart->badgeView->isHidden());
    EXPECT_EQ(cart->badgeView->badgeText(), "0");
    EXPECT_TRUE(cart->editButton->isHidden());
    EXPECT_EQ(cart->confirmButtonConstraint, 0);
    // The description prints a line break as a backslash and an n, hence the doubled backslash.
    EXPECT_TRUE(ScreenInspector::screenDescription().contains("暂无已选班级\\n  赶快添加吧！"));

    addClasses({cartClassNamed("A"), cartClassNamed("B")});
    EXPECT_FALSE(cart->badgeView->isHidden());
    EXPECT_EQ(cart->badgeView->badgeText(), "2");
    EXPECT_EQ(cart->confirmButtonConstraint, 50);
    ASSERT_TRUE(ScreenInspector::tap(cart->editButton));
    EXPECT_TRUE(cart->isEdit);
    // While the edit mode is on, single rows can't be swiped away.
    EXPECT_FALSE(cart->tableViewCanEditRowAtIndexPath(*cart->tableView, NSIndexPath::indexPathForRow(0, 0)));

    cart->viewModel()->deleteAllRecordCommand->execute();
    // The screen reacts to the emptied store on a later turn, so the button is awaited, not
    // checked at once.
    runUntil([&] { return cart->editButton->isHidden(); });
    EXPECT_TRUE(cart->editButton->isHidden());
    EXPECT_FALSE(cart->editButton->isSelected());
}

TEST_F(SignUpCartScreenTest, TheCodeFieldHidesTheScannerWhileItHoldsText) {
    ASSERT_TRUE(ScreenInspector::typeText(cart->classNoTextField, "C1"));
    EXPECT_TRUE(cart->codeButton->isHidden());
    // Clearing the field with its own button, not by deleting characters, must bring the scanner
    // button back too.
    ASSERT_TRUE(cart->classNoTextField->tapClearButton());
    EXPECT_FALSE(cart->codeButton->isHidden());
}

TEST_F(SignUpCartScreenTest, TheCartIsEmptiedOnlyOnceTheCartPageHasLoaded) {
    addClasses({cartClassNamed("C123")});
    auto page = submit(
        [](const URLRequest&) { return std::string("The Internet connection appears to be offline."); });
    ASSERT_TRUE(page);
    // The load has ended here, with an error, so the record still found below was kept despite a
    // finished attempt.
    runUntil([&] { return !page->webView->isLoading(); });
    ASSERT_EQ(page->webView->loadedRequests().size(), 1u);
    EXPECT_TRUE(page->webView->loadedRequests()[0].httpBody.starts_with("classCodes=C123&schoolId=1&"));
    EXPECT_EQ(storedCount(), 1u);

    // The page loads at the next try.
    page->webView->setLoadHandler([](const URLRequest&) { return std::string(); });
    // The same request is tried again and now succeeds, which is the moment the stored classes are
    // deleted.
    page->webView->reload();
    runUntil([&] { return storedCount() == 0; });
    // An emptied cart has no data source at all, not an empty list.
    EXPECT_FALSE(cart->viewModel()->dataSource.get());
}

TEST_F(SignUpCartScreenTest, TheCloseLinkPopsThePageAndTheCartGetsItsBarBack) {
    addClasses({cartClassNamed("C123")});
    auto page = submit([](const URLRequest&) { return std::string(); });
    ASSERT_TRUE(page);
    EXPECT_TRUE(navigation->isNavigationBarHidden());

    // An ordinary link stays inside the page; only the close link below may pop it.
    page->webView->simulatePageNavigation(URLRequest("http://127.0.0.1/NrvB/Cart/Pay"),
                                          UIWebViewNavigationType::LinkClicked);
    EXPECT_EQ(navigation->topViewController(), page);
    page->webView->simulatePageNavigation(URLRequest("kvcl:close"), UIWebViewNavigationType::LinkClicked);
    runUntil([&] { return navigation->topViewController() == cart; });
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    // The cart page and the payment link make two; the close link is caught before it is loaded.
    EXPECT_EQ(page->webView->loadedRequests().size(), 2u);
}

TEST_F(SignUpCartScreenTest, TheLogosAlertGoesBackAPageThenLeavesOrOpensTheOrders) {
    addClasses({cartClassNamed("C123")});
    auto page = submit([](const URLRequest&) { return std::string(); });
    ASSERT_TRUE(page);
    runUntil([&] { return !page->webView->isLoading(); });
    // Gives the page a history, so that the alert's first button has a page to go back to.
    page->webView->simulatePageNavigation(URLRequest("http://127.0.0.1/NrvB/Cart/Pay"),
                                          UIWebViewNavigationType::LinkClicked);

    page->initAlertView();
    ASSERT_TRUE(ScreenInspector::tapText("返回上一页"));
    EXPECT_TRUE(page->alertView->isHidden());
    EXPECT_EQ(navigation->topViewController(), page);
    // Going back leads from Pay to AddClass, the cart page itself, and the screen stays open.
    EXPECT_TRUE(page->webView->currentURL().ends_with("/NrvB/Cart/AddClass"));

    page->initAlertView();
    ASSERT_TRUE(ScreenInspector::tapText("我的订单"));
    runUntil([&] { return navigation->topViewController() != page; });
    // The last name in the list is the screen on top of the stack.
    EXPECT_EQ(screenClasses(navigation).back(), "MyOrderCenterViewController");
    EXPECT_EQ(navigation->topViewController()->title(), "我的订单");
}

TEST_F(SignUpCartScreenTest, ARedirectOfTheCartPageToTheCloseSchemeLeavesIt) {
    server.reply("/NrvB/Cart/AddClass",
                 ScriptedReply{303, "text/html", "", false, {{"Location", "kvcl://close"}}});
    addClasses({cartClassNamed("C123")});
    auto page = submit(nullptr);
    ASSERT_TRUE(page);
    runUntil([&] { return navigation->topViewController() == cart; });
    EXPECT_EQ(navigation->topViewController(), cart);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
}

TEST_F(SignUpCartScreenTest, TheLogoHidesTheExitAlertItShowed) {
    addClasses({cartClassNamed("C123")});
    auto page = submit([](const URLRequest&) { return std::string(); });
    ASSERT_TRUE(page);
    runUntil([&] { return !page->webView->isLoading(); });

    // The logo is found by its image name. The same tap shows the alert, hides it and shows it
    // again, so the alert object is reused by its hidden state.
    ASSERT_TRUE(ScreenInspector::tapText("back_tazu.png"));
    ASSERT_TRUE(page->alertView);
    EXPECT_FALSE(page->alertView->isHidden());
    EXPECT_TRUE(ScreenInspector::tapText("back_tazu.png")) << "the alert's veil takes the touch";
    EXPECT_TRUE(page->alertView->isHidden()) << "the second tap hides what the first showed";
    ASSERT_TRUE(ScreenInspector::tapText("back_tazu.png"));
    EXPECT_FALSE(page->alertView->isHidden());
}

TEST_F(SignUpCartScreenTest, EmptyingTheCartLeavesEditingSoTheNextClassesCanBeSwiped) {
    addClasses({cartClassNamed("A")});
    ASSERT_TRUE(ScreenInspector::tap(cart->editButton));
    ASSERT_TRUE(cart->isEdit);

    // Deletes the only row while editing is on, the case in which the edit button disappears
    // before anyone can tap it to finish.
    cart->deleteObjectAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
    runUntil([&] { return storedCount() == 0 && cart->editButton->isHidden(); });
    EXPECT_FALSE(cart->isEdit);

    addClasses({cartClassNamed("B")});
    EXPECT_FALSE(cart->editButton->isSelected());
    // If editing had survived the empty cart, this row could not be swiped, and the tap below
    // would switch editing off instead of on.
    EXPECT_TRUE(cart->tableViewCanEditRowAtIndexPath(*cart->tableView, NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(ScreenInspector::tap(cart->editButton));
    EXPECT_TRUE(cart->isEdit) << "one tap turns editing on again";
}

TEST_F(SignUpCartScreenTest, TheCartPageAndTheOrderPageDoNotBounce) {
    addClasses({cartClassNamed("C123")});
    auto page = submit([](const URLRequest&) { return std::string(); });
    ASSERT_TRUE(page);
    // Bouncing is checked on both web pages, as the cart page and the order page belong to
    // different view controllers.
    EXPECT_FALSE(page->webView->scrollView()->bounces());

    page->initAlertView();
    ASSERT_TRUE(ScreenInspector::tapText("我的订单"));
    runUntil([&] { return navigation->topViewController() != page; });
    auto orders = std::dynamic_pointer_cast<KAVOWebViewController>(navigation->topViewController());
    ASSERT_TRUE(orders);
    EXPECT_FALSE(orders->webView()->scrollView()->bounces());
}

TEST_F(SignUpCartScreenTest, AnEmptyCartShowsItsPictureOnTheListsGrey) {
    auto empty = EmptyDataSetView::emptyDataSetView(*cart->tableView);
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->isHidden());
    ASSERT_TRUE(empty->imageView()->image());
    EXPECT_EQ(empty->imageView()->image()->name(), "nodata_chat");
    EXPECT_EQ(empty->titleLabel()->font().pointSize(), 18);
    EXPECT_EQ(empty->backgroundColor(), UIColor::colorWithRed(0.94, 0.94, 0.96, 1));
    // The middle of the title, not of the picture, lies at half the table's height.
    EXPECT_EQ(CGRectGetMidY(empty->titleLabel()->frame()), cart->tableView->bounds().size.height / 2);
    EXPECT_TRUE(cart->tableView->isScrollEnabled());
}
