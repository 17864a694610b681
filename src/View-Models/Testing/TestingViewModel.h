#pragma once

#include "View-Models/BaseClass/KAVOTableViewModel.h"

// The test list ("测试") that the study hub opens. Made with the services object and no parameters.
class TestingViewModel : public KAVOTableViewModel {
public:
    using KAVOTableViewModel::KAVOTableViewModel;

    std::string className() const override { return "TestingViewModel"; }

protected:
    void initialize() override {
        KAVOTableViewModel::initialize();
        title.set("测试");
    }
};
