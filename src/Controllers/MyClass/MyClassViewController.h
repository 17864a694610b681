#pragma once

#include "Controllers/BaseClass/KAVOViewController.h"
#include "View-Models/MyClass/MyClassViewModel.h"

// The user's classes by status ("我的班级").
class MyClassViewController : public KAVOViewController {
public:
    explicit MyClassViewController(std::shared_ptr<MyClassViewModel> viewModel)
        : KAVOViewController(std::move(viewModel)) {}

    std::string className() const override { return "MyClassViewController"; }
};
