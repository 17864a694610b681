#pragma once

#include "Controllers/BaseClass/KAVOWebViewController.h"
#include "View-Models/ClassSignUp/MyOrderCenterViewModel.h"

// The order list page, scaled to fit.
class MyOrderCenterViewController : public KAVOWebViewController {
public:
    explicit MyOrderCenterViewController(std::shared_ptr<MyOrderCenterViewModel> viewModel)
        : KAVOWebViewController(std::move(viewModel)) {}

    void viewDidLoad() override {
        KAVOWebViewController::viewDidLoad();
        webView()->setScalesPageToFit(true);
    }

    std::string className() const override { return "MyOrderCenterViewController"; }
};
