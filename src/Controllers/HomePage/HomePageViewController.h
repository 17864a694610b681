#pragma once

#include <memory>

#include "Controllers/BaseClass/KAVOTabBarController.h"
#include "Controllers/Calendar/CalendarViewController.h"
#include "Controllers/My/MyViewController.h"
#include "Controllers/Study/StudyViewController.h"
#include "Platform/Reactive/Disposable.h"
#include "View-Models/HomePage/HomePageViewModel.h"

// The home screen: the signed-in user's tab bar ("学习", "课表", "我"). The navigation bar
// follows the selected tab: its view model's title, and the tab's own bar buttons (the study
// hub's "+" on the right; the schedule's two buttons). While the automatic sign-in runs, the
// sign-in loading overlay covers the screen.
class HomePageViewController : public KAVOTabBarController, public UITabBarControllerDelegate {
public:
    explicit HomePageViewController(std::shared_ptr<HomePageViewModel> viewModel);

    std::shared_ptr<HomePageViewModel> viewModel() const {
        return std::static_pointer_cast<HomePageViewModel>(KAVOTabBarController::viewModel());
    }

    std::shared_ptr<StudyViewController> studyViewController;
    std::shared_ptr<CalendarViewController> calendarViewController;
    std::shared_ptr<MyViewController> myViewController;

    void viewDidLoad() override;
    void tabBarControllerDidSelectViewController(
        UITabBarController& tabBarController, const std::shared_ptr<UIViewController>& controller) override;

    std::string className() const override { return "HomePageViewController"; }

private:
    // Builds the tabs once their view models exist (after the automatic sign-in when there was no
    // account row at launch).
    void buildTabs();
    void followSelection(UITabBarController& tabBarController,
                         const std::shared_ptr<UIViewController>& selected);

    DisposeBag disposeBag_;
};
