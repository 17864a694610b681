#pragma once

#include <string>

#include "View-Models/BaseClass/KAVOViewModel.h"

// The channels the user follows ("我的订阅"), pushed from the user centre with no parameters.
class MySubscribeViewModel : public KAVOViewModel {
public:
    using KAVOViewModel::KAVOViewModel;

    std::string className() const override { return "MySubscribeViewModel"; }

protected:
    void initialize() override {
        KAVOViewModel::initialize();
        title.set("我的订阅");
    }
};
