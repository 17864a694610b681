/*
 * A thin controller that hands its view model to KAVOViewController and reports its class name;
 * its other behaviour is inherited.
 */
#pragma once

#include "Controllers/BaseClass/KAVOViewController.h"
#include "View-Models/MyOrderCenter/MyOrderCenterViewModel.h"

// The web page of the user's orders ("我的订单").
class MyOrderCenterViewController : public KAVOViewController {
public:
    explicit MyOrderCenterViewController(std::shared_ptr<MyOrderCenterViewModel> viewModel)
        : KAVOViewController(std::move(viewModel)) {}

    std::string className() const override { return "MyOrderCenterViewController"; }
};
