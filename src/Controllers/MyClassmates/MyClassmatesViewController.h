#pragma once

#include "Controllers/BaseClass/KAVOViewController.h"
#include "View-Models/MyClassmates/MyClassmatesViewModel.h"

// The user's classmates ("我的同学").
class MyClassmatesViewController : public KAVOViewController {
public:
    explicit MyClassmatesViewController(std::shared_ptr<MyClassmatesViewModel> viewModel)
        : KAVOViewController(std::move(viewModel)) {}

    std::string className() const override { return "MyClassmatesViewController"; }
};
