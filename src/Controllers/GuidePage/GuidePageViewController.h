#pragma once

#include "Controllers/BaseClass/KAVOViewController.h"
#include "Platform/UIKit/UIButton.h"
#include "View-Models/GuidePage/GuidePageViewModel.h"

// The first-run guide with its enter button. Entering makes a new sign-in screen the root when
// the view model asks for it, and otherwise closes the presented guide.
class GuidePageViewController : public KAVOViewController {
public:
    explicit GuidePageViewController(std::shared_ptr<GuidePageViewModel> viewModel);

    std::shared_ptr<GuidePageViewModel> viewModel() const {
        return std::static_pointer_cast<GuidePageViewModel>(KAVOViewController::viewModel());
    }
    const UIButtonPtr& enterButton() const { return enterButton_; }

    void viewDidLoad() override;
    // What the enter button does.
    void enter();

    std::string className() const override { return "GuidePageViewController"; }

private:
    UIButtonPtr enterButton_;
};
