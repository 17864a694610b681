#pragma once

#include <string>

#include "View-Models/BaseClass/KAVOViewModel.h"

// The user's classes by status ("我的班级"), pushed from the user centre with no parameters.
class MyClassViewModel : public KAVOViewModel {
public:
    using KAVOViewModel::KAVOViewModel;

    std::string className() const override { return "MyClassViewModel"; }

protected:
    void initialize() override {
        KAVOViewModel::initialize();
        title.set("我的班级");
    }
};
