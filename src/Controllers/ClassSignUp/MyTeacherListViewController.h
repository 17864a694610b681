#pragma once

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "View-Models/ClassSignUp/MyTeacherListViewModel.h"

// The list of the student's teachers to choose classes from.
class MyTeacherListViewController : public KAVOTableViewController {
public:
    explicit MyTeacherListViewController(std::shared_ptr<MyTeacherListViewModel> viewModel)
        : KAVOTableViewController(std::move(viewModel)) {}

    std::string className() const override { return "MyTeacherListViewController"; }
};
