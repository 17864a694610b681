#pragma once

#include <memory>
#include <string>
#include <vector>

#include "View-Models/MyClass/MyClassListViewModel.h"

// The student's classes in three lists by status, in segment order: under way, not started,
// finished. Pushed from the user centre with no parameters; it has no title, its screen shows
// the segments instead.
class MyClassViewModel : public KAVOViewModel {
public:
    using KAVOViewModel::KAVOViewModel;

    std::vector<std::shared_ptr<MyClassListViewModel>> viewModels;

    std::string className() const override { return "MyClassViewModel"; }

protected:
    void initialize() override {
        KAVOViewModel::initialize();
        viewModels = {create<InClassViewModel>(services()), create<NoClassViewModel>(services()),
                      create<FinishedClassViewModel>(services())};
    }
};
