#pragma once

#include "Controllers/BaseClass/KAVOViewController.h"
#include "View-Models/ClassSignUp/ScanCodeViewModel.h"

// The class-code scanner's screen.
class ScanCodeViewController : public KAVOViewController {
public:
    explicit ScanCodeViewController(std::shared_ptr<ScanCodeViewModel> viewModel)
        : KAVOViewController(std::move(viewModel)) {}

    std::string className() const override { return "ScanCodeViewController"; }
};
