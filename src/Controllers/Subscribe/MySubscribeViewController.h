#pragma once

#include "Controllers/BaseClass/KAVOViewController.h"
#include "View-Models/Subscribe/MySubscribeViewModel.h"

// The channels the user follows ("我的订阅").
class MySubscribeViewController : public KAVOViewController {
public:
    explicit MySubscribeViewController(std::shared_ptr<MySubscribeViewModel> viewModel)
        : KAVOViewController(std::move(viewModel)) {}

    std::string className() const override { return "MySubscribeViewController"; }
};
