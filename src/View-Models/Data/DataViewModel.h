#pragma once

#include "View-Models/BaseClass/KAVOTableViewModel.h"

// The resource list ("资料") that the study hub opens. Made with the services object and no parameters.
class DataViewModel : public KAVOTableViewModel {
public:
    using KAVOTableViewModel::KAVOTableViewModel;

    std::string className() const override { return "DataViewModel"; }

protected:
    void initialize() override {
        KAVOTableViewModel::initialize();
        title.set("资料");
    }
};
