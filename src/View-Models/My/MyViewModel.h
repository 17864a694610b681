#pragma once

#include "View-Models/BaseClass/KAVOTableViewModel.h"

// The user centre, the "我" tab of the home screen. Made with the services object and no parameters.
class MyViewModel : public KAVOTableViewModel {
public:
    using KAVOTableViewModel::KAVOTableViewModel;

    std::string className() const override { return "MyViewModel"; }

protected:
    void initialize() override {
        KAVOTableViewModel::initialize();
        title.set("我");
    }
};
