#pragma once

#include "Controllers/BaseClass/KAVOSegmentedControlController.h"
#include "View-Models/MyClass/MyClassViewModel.h"

// The student's classes in three lists switched by segments in the navigation bar: "上课中",
// "未开课" and "已结课". All three ask for their classes when the screen loads.
class MyClassViewController : public KAVOSegmentedControlController {
public:
    explicit MyClassViewController(std::shared_ptr<MyClassViewModel> viewModel)
        : KAVOSegmentedControlController(std::move(viewModel)) {}

    std::shared_ptr<MyClassViewModel> viewModel() const {
        return std::static_pointer_cast<MyClassViewModel>(KAVOSegmentedControlController::viewModel());
    }

    void viewDidLoad() override;
    void bindViewModel() override;
    void viewWillAppear(bool animated) override;

    std::string className() const override { return "MyClassViewController"; }
};
