#pragma once

#include "View-Models/BaseClass/KAVOTableViewModel.h"

// The subscription channel search ("查找订阅号") that the study hub's menu opens. Made with the services
// object and no parameters.
class SearchViewModel : public KAVOTableViewModel {
public:
    using KAVOTableViewModel::KAVOTableViewModel;

    std::string className() const override { return "SearchViewModel"; }

protected:
    void initialize() override {
        KAVOTableViewModel::initialize();
        title.set("查找订阅号");
    }
};
