/*
 * Loads the enrolment cart in a web view and controls the ways out of it. viewDidLoad() posts the
 * values kept by the constructor and puts the floating logo on top; a tap on the logo leads to
 * initAlertView(), and the button chosen there to answerAlert(). That method goes back in the web
 * view, opens the order list or calls leave(), which also serves links with the close scheme. The
 * navigation bar is hidden while the page is showing.
 */
#include "Controllers/ClassSignUp/PayViewController.h"

#include "AppDelegate.h"
#include "Models/EnrolmentSite.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIWindow.h"
#include "View-Models/ClassSignUp/MyOrderCenterViewModel.h"

namespace {

constexpr CGFloat kLogoX = 260;
constexpr const char* kLogoImage = "back_tazu.png";

}  // namespace

PayViewController::PayViewController(std::string schoolId, std::string studentCode,
                                     std::vector<std::string> classCodes, std::string martSource,
                                     std::string martSourceExt)
    : classCodes(std::move(classCodes)),
      schoolId(std::move(schoolId)),
      studentCode(std::move(studentCode)),
      martSource(std::move(martSource)),
      martSourceExt(std::move(martSourceExt)) {}

void PayViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    auto self = std::static_pointer_cast<PayViewController>(shared_from_this());
    webView = std::make_shared<UIWebView>(view()->bounds());
    webView->setScalesPageToFit(true);
    webView->scrollView()->setBounces(false);
    webView->setDelegate(std::static_pointer_cast<UIWebViewDelegate>(self));
    view()->addSubview(webView);
    view()->setUserInteractionEnabled(true);
    webView->loadRequest(
        EnrolmentSite::cartPageRequest(classCodes, schoolId, studentCode, martSource, martSourceExt));

    const auto& floating = logo();
    // The logo comes from a shared accessor and is not owned by this page, so its callback holds
    // the page weakly and does nothing once the page is gone.
    std::weak_ptr<PayViewController> weak = self;
    floating->setTapCallback([weak](const auto&) {
        if (auto page = weak.lock()) page->initAlertView();
    });
    // Named by its picture, so that it can be found and tapped like the picture it shows.
    floating->setAccessibilityLabel(kLogoImage);
    view()->addSubview(floating);
    // The horizontal centre is fixed and the vertical one lies at three quarters of the screen: a
    // height of 568 gives 426.
    floating->setCenter(CGPointMake(kLogoX, UIScreen::mainScreen().bounds().size.height * 3 / 4));
}

void PayViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
}

// The screen below has its navigation bar, and with it its back button, again.
void PayViewController::viewWillDisappear(bool animated) {
    UIViewController::viewWillDisappear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
}

void PayViewController::initAlertView() {
    if (alertView) {
        alertView->setHidden(!alertView->isHidden());
        return;
    }
    alertView = std::make_shared<AlertView>("确定要退出报名么？",
                                            "如果您已经提交了订单，请进入到我的订单中确认付款！",
                                            std::vector<std::string>{"返回上一页", "我的订单", "退出"});
    std::weak_ptr<PayViewController> weak = std::static_pointer_cast<PayViewController>(shared_from_this());
    alertView->setButtonIndexBlock([weak](long index) {
        if (auto page = weak.lock()) page->answerAlert(index);
    });
    // The alert sits on the window and not in the page's view, so popping the page would not
    // remove it; leave() does that.
    if (auto window = UIApplication::sharedApplication().keyWindow()) window->addSubview(alertView);
}

void PayViewController::answerAlert(long index) {
    // The one alert is reused, and initAlertView() flips its visibility. Hiding it here makes the
    // next tap on the logo show it again.
    alertView->setHidden(true);
    // The indexes follow the order of the titles given to the alert: 0 "返回上一页", 1 "我的订单", 2 "退出".
    switch (index) {
        case 0:
            // Goes back through the web history while there is any; on its first entry the page
            // itself is left.
            if (webView->canGoBack()) {
                webView->goBack();
            } else {
                leave();
            }
            break;
        case 1:
            if (auto app =
                    std::dynamic_pointer_cast<AppDelegate>(UIApplication::sharedApplication().delegate())) {
                auto services = app->navigationControllerStack->services();
                services->pushViewModel(create<MyOrderCenterViewModel>(services), true);
            }
            break;
        case 2:
            leave();
            break;
        default:
            break;
    }
}

// Pushed on the cart's navigation controller, the page leaves by a pop.
void PayViewController::leave() {
    if (alertView) alertView->removeFromSuperview();
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

bool PayViewController::webViewShouldStartLoadWithRequest(UIWebView&, const URLRequest& request,
                                                          UIWebViewNavigationType) {
    size_t colon = request.url.find(':');
    // Compares the text before the first colon: "tel:123" yields "tel". A url without a colon
    // fails the npos test and loads as usual.
    if (colon != std::string::npos && request.url.substr(0, colon) == EnrolmentSite::closeScheme()) {
        leave();
        return false;
    }
    return true;
}

void PayViewController::webViewDidFinishLoad(UIWebView&) {
    if (auto loaded = std::move(cartPageLoadedBlock)) {
        // The block is taken out and cleared before it runs, so later loads in the same web view
        // do not call it again, and a new block set by the running one is not wiped.
        cartPageLoadedBlock = nullptr;
        loaded();
    }
}
