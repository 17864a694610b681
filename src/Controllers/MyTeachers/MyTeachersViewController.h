#pragma once

#include "Controllers/BaseClass/KAVOViewController.h"
#include "View-Models/MyTeachers/MyTeachersViewModel.h"

// The user's teachers ("我的老师").
class MyTeachersViewController : public KAVOViewController {
public:
    explicit MyTeachersViewController(std::shared_ptr<MyTeachersViewModel> viewModel)
        : KAVOViewController(std::move(viewModel)) {}

    std::string className() const override { return "MyTeachersViewController"; }
};
