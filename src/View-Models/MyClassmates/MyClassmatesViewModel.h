#pragma once

#include <string>

#include "View-Models/BaseClass/KAVOViewModel.h"

// The user's classmates ("我的同学"), pushed from the user centre with no parameters.
class MyClassmatesViewModel : public KAVOViewModel {
public:
    using KAVOViewModel::KAVOViewModel;

    std::string className() const override { return "MyClassmatesViewModel"; }

protected:
    void initialize() override {
        KAVOViewModel::initialize();
        title.set("我的同学");
    }
};
