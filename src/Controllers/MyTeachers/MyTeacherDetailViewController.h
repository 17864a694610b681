#pragma once

#include "Controllers/BaseClass/KAVOViewController.h"
#include "View-Models/MyTeachers/MyTeacherDetailViewModel.h"

// One teacher of the student ("详细信息").
class MyTeacherDetailViewController : public KAVOViewController {
public:
    explicit MyTeacherDetailViewController(std::shared_ptr<MyTeacherDetailViewModel> viewModel)
        : KAVOViewController(std::move(viewModel)) {}

    std::string className() const override { return "MyTeacherDetailViewController"; }
};
