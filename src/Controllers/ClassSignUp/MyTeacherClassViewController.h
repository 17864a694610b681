/*
 * Declares the page that holds both tab controllers and sums up their ticks. It also serves as
 * delegate of the slide switch view, giving it the number of tabs and the controller for a tab.
 * The views and tab controllers are null until viewDidLoad() has run, and bindViewModel() and
 * viewDidLayoutSubviews() use them unchecked.
 */
#pragma once

#include <memory>
#include <string>

#include "Controllers/BaseClass/KAVOViewController.h"
#include "Controllers/ClassSignUp/MyTeacherClassTabViewController.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UILabel.h"
#include "View-Models/ClassSignUp/MyTeacherClassViewModel.h"
#include "Views/UTSlideSwitchView.h"

// A teacher's classes: the "未开课" and "开课中" tabs, the count of classes ticked in both and
// the confirm button, usable once something is ticked.
class MyTeacherClassViewController : public KAVOViewController, public UTSlideSwitchViewDelegate {
public:
    explicit MyTeacherClassViewController(std::shared_ptr<MyTeacherClassViewModel> viewModel)
        : KAVOViewController(std::move(viewModel)) {}

    std::shared_ptr<MyTeacherClassViewModel> viewModel() const {
        return std::static_pointer_cast<MyTeacherClassViewModel>(KAVOViewController::viewModel());
    }

    void viewDidLoad() override;
    void bindViewModel() override;
    void viewDidLayoutSubviews() override;

    unsigned numberOfTab(UTSlideSwitchView& view) override;
    std::shared_ptr<UIViewController> slideSwitchViewViewOfTab(UTSlideSwitchView& view,
                                                               unsigned index) override;
    void slideSwitchViewDidSelectTab(UTSlideSwitchView& view, unsigned index) override;

    std::shared_ptr<UTSlideSwitchView> slideSwitchView;
    std::shared_ptr<UILabel> classAmountLabel;
    std::shared_ptr<UIButton> confirmButton;
    // Kept here and also added as child controllers. The same objects are handed out for tabs 0
    // and 1 on every call, so a tab keeps its list when the user switches.
    std::shared_ptr<MyTeacherNoClassViewController> myTeacherNoClassViewController;
    std::shared_ptr<MyTeacherInClassViewController> myTeacherInClassViewController;

    std::string className() const override { return "MyTeacherClassViewController"; }

private:
    std::shared_ptr<UIView> bar;

    void layOut();
    void _initSlideSwitchView();
};
