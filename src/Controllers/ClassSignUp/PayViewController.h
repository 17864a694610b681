#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/UIViewController.h"
#include "Platform/UIKit/UIWebView.h"
#include "Views/AlertView.h"
#include "Views/TazuMaskLogo.h"

// The enrolment service's cart page: the chosen class codes go to it as a form POST with the
// cart key, and it shows in a web view under the floating logo, whose tap offers going back, the
// order list or leaving. A link with the close scheme leaves the page instead of loading.
class PayViewController : public UIViewController, public UIWebViewDelegate {
public:
    PayViewController(std::string schoolId, std::string studentCode, std::vector<std::string> classCodes,
                      std::string martSource, std::string martSourceExt);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    UIStatusBarStyle preferredStatusBarStyle() const override { return UIStatusBarStyle::LightContent; }
    bool shouldAutorotate() const override { return false; }

    // Shows the exit alert, or shows or hides the one made before.
    void initAlertView();

    bool webViewShouldStartLoadWithRequest(UIWebView& webView, const URLRequest& request,
                                           UIWebViewNavigationType navigationType) override;
    void webViewDidFinishLoad(UIWebView& webView) override;

    UIWebViewPtr webView;
    std::vector<std::string> classCodes;
    std::string schoolId;
    std::string studentCode;
    std::string martSource;
    std::string martSourceExt;
    std::shared_ptr<AlertView> alertView;
    // Runs once, when the cart page has loaded.
    std::function<void()> cartPageLoadedBlock;

    const std::shared_ptr<TazuMaskLogo>& logo() const { return TazuMaskLogo::shareWindow(); }

    std::string className() const override { return "PayViewController"; }

private:
    void leave();
    void answerAlert(long index);
};
