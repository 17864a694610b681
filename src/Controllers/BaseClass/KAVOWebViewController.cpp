#include "Controllers/BaseClass/KAVOWebViewController.h"

#include "Platform/Foundation/Log.h"

KAVOWebViewController::KAVOWebViewController(std::shared_ptr<KAVOWebViewModel> viewModel)
    : KAVOViewController(std::move(viewModel)) {}

void KAVOWebViewController::viewDidLoad() {
    KAVOViewController::viewDidLoad();
    webView_ = std::make_shared<UIWebView>(view()->bounds());
    view()->addSubview(webView_);
    auto request = viewModel()->request;
    // Every web page's view model sets its request; a screen without one shows an empty page.
    if (!request) {
        logLine("Invalid parameter not satisfying: self.viewModel.request");
        return;
    }
    webView_->loadRequest(*request);
}
