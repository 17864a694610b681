#pragma once

#include <string>

#include "View-Models/BaseClass/KAVOViewModel.h"

// One teacher of the student ("详细信息"): portrait, name, classes and a chat button.
class MyTeacherDetailViewModel : public KAVOViewModel {
public:
    using KAVOViewModel::KAVOViewModel;

    std::string className() const override { return "MyTeacherDetailViewModel"; }

protected:
    void initialize() override {
        KAVOViewModel::initialize();
        title.set("详细信息");
    }
};
