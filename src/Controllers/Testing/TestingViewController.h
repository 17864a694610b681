#pragma once

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "View-Models/Testing/TestingViewModel.h"

// The test list.
class TestingViewController : public KAVOTableViewController {
public:
    explicit TestingViewController(std::shared_ptr<TestingViewModel> viewModel)
        : KAVOTableViewController(std::move(viewModel)) {}

    std::string className() const override { return "TestingViewController"; }
};
