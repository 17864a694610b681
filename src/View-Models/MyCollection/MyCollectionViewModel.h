#pragma once

#include <string>

#include "View-Models/BaseClass/KAVOViewModel.h"

// The user's favourites ("我的收藏"), pushed from the user centre with no parameters.
class MyCollectionViewModel : public KAVOViewModel {
public:
    using KAVOViewModel::KAVOViewModel;

    std::string className() const override { return "MyCollectionViewModel"; }

protected:
    void initialize() override {
        KAVOViewModel::initialize();
        title.set("我的收藏");
    }
};
