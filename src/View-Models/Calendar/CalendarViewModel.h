#pragma once

#include "View-Models/BaseClass/KAVOViewModel.h"

// The schedule tab of the home screen ("课表"). Made with the services object and no parameters.
class CalendarViewModel : public KAVOViewModel {
public:
    using KAVOViewModel::KAVOViewModel;

    std::string className() const override { return "CalendarViewModel"; }

protected:
    void initialize() override {
        KAVOViewModel::initialize();
        title.set("课表");
    }
};
