#pragma once

#include <string>

#include "View-Models/BaseClass/KAVOViewModel.h"

// The web page of the user's orders ("我的订单"), pushed from the user centre with no parameters.
class MyOrderCenterViewModel : public KAVOViewModel {
public:
    using KAVOViewModel::KAVOViewModel;

    std::string className() const override { return "MyOrderCenterViewModel"; }

protected:
    void initialize() override {
        KAVOViewModel::initialize();
        title.set("我的订单");
    }
};
