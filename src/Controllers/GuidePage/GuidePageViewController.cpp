/*
 * Shows the four guide pictures in a scroll view and hides the navigation bar while they are on
 * screen. The scroll view is built in viewDidLoad() and reports the wish to leave through its
 * enterClick callback, which runs enter(); there the view model's enablePushButton picks between a
 * new root and a dismissal.
 */
#include "Controllers/GuidePage/GuidePageViewController.h"

#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/UINavigationController.h"
#include "View-Models/Login/LoginViewModel.h"

GuidePageViewController::GuidePageViewController(std::shared_ptr<GuidePageViewModel> viewModel)
    : KAVOViewController(std::move(viewModel)) {}

void GuidePageViewController::viewDidLoad() {
    KAVOViewController::viewDidLoad();
    introView = std::make_shared<GuideScrollView>(view()->frame());
    std::weak_ptr<GuidePageViewController> weak =
        std::static_pointer_cast<GuidePageViewController>(shared_from_this());
    // The controller owns introView and introView keeps this callback, so a strong capture would
    // form a cycle that frees neither.
    introView->enterClick = [weak] {
        if (auto self = weak.lock()) self->enter();
    };
    enterButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    enterButton_->setImage(UIImage::imageNamed("inter"), UIControlStateNormal);
    enterButton_->setImage(UIImage::imageNamed("inter_sel"), UIControlStateHighlighted);
    introView->scrollViewWithImageArray({"guid1", "guid2", "guid3", "guid4"}, enterButton_);
    view()->addSubview(introView);
}

void GuidePageViewController::viewWillAppear(bool animated) {
    KAVOViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
}

void GuidePageViewController::viewWillDisappear(bool animated) {
    KAVOViewController::viewWillDisappear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
}

void GuidePageViewController::enter() {
    // The local shared_ptr keeps the view model alive while the screen that holds it is being
    // replaced or dismissed.
    auto guide = viewModel();
    const auto& services = guide->services();
    if (guide->enablePushButton) {
        services->resetRootViewModel(create<LoginViewModel>(services));
    } else {
        services->dismissViewModelAnimated(true, [] {});
    }
}
