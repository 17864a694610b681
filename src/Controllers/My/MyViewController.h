#pragma once

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "View-Models/My/MyViewModel.h"

// The user centre, the "我" tab of the home screen.
class MyViewController : public KAVOTableViewController {
public:
    explicit MyViewController(std::shared_ptr<MyViewModel> viewModel)
        : KAVOTableViewController(std::move(viewModel)) {}

    std::string className() const override { return "MyViewController"; }
};
