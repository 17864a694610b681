#include "Controllers/GuidePage/GuidePageViewController.h"

#include "Platform/UIKit/UIImage.h"
#include "View-Models/Login/LoginViewModel.h"

GuidePageViewController::GuidePageViewController(std::shared_ptr<GuidePageViewModel> viewModel)
    : KAVOViewController(std::move(viewModel)) {}

void GuidePageViewController::viewDidLoad() {
    KAVOViewController::viewDidLoad();
    enterButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    enterButton_->setImage(UIImage::imageNamed("inter"), UIControlStateNormal);
    enterButton_->setImage(UIImage::imageNamed("inter_sel"), UIControlStateHighlighted);
    enterButton_->addTarget(std::static_pointer_cast<GuidePageViewController>(shared_from_this()),
                            &GuidePageViewController::enter, UIControlEventTouchUpInside);
    CGRect bounds = view()->bounds();
    enterButton_->setFrame(CGRectMake(CGRectGetMidX(bounds) - 60, CGRectGetMaxY(bounds) - 100 - 40, 120, 40));
    view()->addSubview(enterButton_);
}

void GuidePageViewController::enter() {
    auto guide = viewModel();
    const auto& services = guide->services();
    if (guide->enablePushButton) {
        services->resetRootViewModel(create<LoginViewModel>(services));
    } else {
        services->dismissViewModelAnimated(true, [] {});
    }
}
