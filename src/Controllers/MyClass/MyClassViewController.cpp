/*
 * Builds the three class lists from the view model's three list models, titles their segments and
 * puts the segmented control in the navigation bar.
 */
#include "Controllers/MyClass/MyClassViewController.h"

#include "Categories/SegmentedControlItem.h"
#include "Controllers/MyClass/MyClassListViewControllers.h"
#include "Platform/UIKit/UINavigationController.h"

void MyClassViewController::viewDidLoad() {
    KAVOSegmentedControlController::viewDidLoad();
    setAutomaticallyAdjustsScrollViewInsets(false);
    // Lists, screens and titles are matched by position: index 0 is "上课中", 1 "未开课", 2 "已结课". A
    // change of order has to be made in all three.
    const auto& lists = viewModel()->viewModels;
    std::vector<std::shared_ptr<UIViewController>> screens = {
        std::make_shared<InClassViewController>(lists[0]), std::make_shared<NoClassViewController>(lists[1]),
        std::make_shared<FinishedClassViewController>(lists[2])};
    const char* titles[] = {"上课中", "未开课", "已结课"};
    // Titles go on first, because the next line moves the screens away.
    for (size_t i = 0; i < screens.size(); ++i) setSegmentedControlItem(*screens[i], std::string(titles[i]));
    setViewControllers(std::move(screens));
}

void MyClassViewController::bindViewModel() {
    KAVOSegmentedControlController::bindViewModel();
    navigationItem()->setTitleView(segmentedControl());
}

void MyClassViewController::viewWillAppear(bool animated) {
    KAVOSegmentedControlController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->navigationBar()->setTranslucent(true);
}
