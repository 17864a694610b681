#pragma once

#include "View-Models/BaseClass/KAVOViewModel.h"

// The student-code binding form ("绑定学员号"), made with the services object and no parameters.
class BindStudentCodeViewModel : public KAVOViewModel {
public:
    using KAVOViewModel::KAVOViewModel;

    std::string className() const override { return "BindStudentCodeViewModel"; }

protected:
    void initialize() override {
        KAVOViewModel::initialize();
        title.set("绑定学员号");
    }
};
