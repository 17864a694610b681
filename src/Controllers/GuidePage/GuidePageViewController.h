#pragma once

#include "Controllers/BaseClass/KAVOViewController.h"
#include "Platform/UIKit/UIButton.h"
#include "View-Models/GuidePage/GuidePageViewModel.h"
#include "Views/GuideScrollView.h"

// The first-run guide: four pictures to swipe through, left by the enter button on the last one
// or the skip button on any. Leaving makes a new sign-in screen the root when the view model asks
// for it, and otherwise closes the presented guide.
class GuidePageViewController : public KAVOViewController {
public:
    explicit GuidePageViewController(std::shared_ptr<GuidePageViewModel> viewModel);

    std::shared_ptr<GuidePageViewModel> viewModel() const {
        return std::static_pointer_cast<GuidePageViewModel>(KAVOViewController::viewModel());
    }
    const UIButtonPtr& enterButton() const { return enterButton_; }

    std::shared_ptr<GuideScrollView> introView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // What the enter and skip buttons do.
    void enter();

    std::string className() const override { return "GuidePageViewController"; }

private:
    UIButtonPtr enterButton_;
};
