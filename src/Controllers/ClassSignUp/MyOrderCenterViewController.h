/*
 * Shows the page of its view model through the base class, whose viewDidLoad() runs first, so that
 * the bounce and scaling set afterwards on the same web view have the last word.
 */
#pragma once

#include "Controllers/BaseClass/KAVOWebViewController.h"
#include "View-Models/ClassSignUp/MyOrderCenterViewModel.h"

// The order list page, scaled to fit, without bounce.
class MyOrderCenterViewController : public KAVOWebViewController {
public:
    explicit MyOrderCenterViewController(std::shared_ptr<MyOrderCenterViewModel> viewModel)
        : KAVOWebViewController(std::move(viewModel)) {}

    void viewDidLoad() override {
        KAVOWebViewController::viewDidLoad();
        webView()->scrollView()->setBounces(false);
        webView()->setScalesPageToFit(true);
    }

    std::string className() const override { return "MyOrderCenterViewController"; }
};
