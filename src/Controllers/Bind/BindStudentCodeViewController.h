#pragma once

#include "Controllers/BaseClass/KAVOViewController.h"
#include "View-Models/Bind/BindStudentCodeViewModel.h"

// The student-code binding form.
class BindStudentCodeViewController : public KAVOViewController {
public:
    explicit BindStudentCodeViewController(std::shared_ptr<BindStudentCodeViewModel> viewModel)
        : KAVOViewController(std::move(viewModel)) {}

    std::string className() const override { return "BindStudentCodeViewController"; }
};
