#pragma once

#include "View-Models/BaseClass/KAVOTableViewModel.h"

// The enrolment cart ("报班") that the study hub's menu opens. Made with the services object and no
// parameters.
class ClassSignUpViewModel : public KAVOTableViewModel {
public:
    using KAVOTableViewModel::KAVOTableViewModel;

    std::string className() const override { return "ClassSignUpViewModel"; }

protected:
    void initialize() override {
        KAVOTableViewModel::initialize();
        title.set("报班");
    }
};
