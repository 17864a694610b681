#pragma once

#include <string>

#include "View-Models/BaseClass/KAVOViewModel.h"

// The user's teachers ("我的老师"), pushed from the user centre with no parameters.
class MyTeachersViewModel : public KAVOViewModel {
public:
    using KAVOViewModel::KAVOViewModel;

    // "1" when opened from the user centre.
    std::string resource;

    std::string className() const override { return "MyTeachersViewModel"; }

protected:
    void initialize() override {
        KAVOViewModel::initialize();
        title.set("我的老师");
    }
};
