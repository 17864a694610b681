#pragma once

#include "View-Models/BaseClass/KAVOWebViewModel.h"

// The order list page of the enrolment service ("我的订单").
class MyOrderCenterViewModel : public KAVOWebViewModel {
public:
    using KAVOWebViewModel::KAVOWebViewModel;

    std::string className() const override { return "MyOrderCenterViewModel"; }

protected:
    void initialize() override;
};
