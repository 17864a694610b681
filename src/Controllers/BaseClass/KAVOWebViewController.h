#pragma once

#include <memory>

#include "Controllers/BaseClass/KAVOViewController.h"
#include "Platform/UIKit/UIWebView.h"
#include "View-Models/BaseClass/KAVOWebViewModel.h"

// Base of the web-page screens: a web view filling the screen that loads the view model's request
// once the view has loaded. Load failures are left to the page.
class KAVOWebViewController : public KAVOViewController {
public:
    explicit KAVOWebViewController(std::shared_ptr<KAVOWebViewModel> viewModel);

    std::shared_ptr<KAVOWebViewModel> viewModel() const {
        return std::static_pointer_cast<KAVOWebViewModel>(KAVOViewController::viewModel());
    }
    const UIWebViewPtr& webView() const { return webView_; }

    void viewDidLoad() override;

    std::string className() const override { return "KAVOWebViewController"; }

private:
    UIWebViewPtr webView_;
};
