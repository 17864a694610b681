#pragma once

#include <string>

#include "View-Models/BaseClass/KAVOViewModel.h"

// The classes a teacher recommended in a chat ("推荐的班级"), to be put into the sign-up cart.
class ClassRemindSendedViewModel : public KAVOViewModel {
public:
    using KAVOViewModel::KAVOViewModel;

    std::string className() const override { return "ClassRemindSendedViewModel"; }

protected:
    void initialize() override {
        KAVOViewModel::initialize();
        title.set("推荐的班级");
    }
};
