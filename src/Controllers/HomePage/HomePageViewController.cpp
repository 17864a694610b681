/*
 * Builds the three tabs and keeps the shared navigation bar in step with the selected one.
 * viewDidLoad() tries buildTabs() at once; if the view model has an autoLoginCommand, it also runs
 * that and tries again when the command is reported as not executing. The first build and the
 * selections reported to the delegate both end in followSelection(), which rewrites the title and
 * the bar buttons.
 */
#include "Controllers/HomePage/HomePageViewController.h"

#include "Utils/KAVOHudUtils.h"

namespace {

UITabBarItemPtr tabItem(const char* title, const char* image, const char* selectedImage) {
    return std::make_shared<UITabBarItem>(title, UIImage::imageNamed(image),
                                          UIImage::imageNamed(selectedImage));
}

}  // namespace

HomePageViewController::HomePageViewController(std::shared_ptr<HomePageViewModel> viewModel)
    : KAVOTabBarController(std::move(viewModel)) {}

void HomePageViewController::viewDidLoad() {
    KAVOTabBarController::viewDidLoad();
    view()->setBackgroundColor(UIColor::clearColor());
    buildTabs();
    auto self = std::static_pointer_cast<HomePageViewController>(shared_from_this());
    setDelegate(self);

    auto command = viewModel()->autoLoginCommand;
    if (!command) return;
    command->execute();
    // The subscription is kept in this controller's own disposeBag_, so a strong capture could
    // keep the controller alive through its own member.
    std::weak_ptr<HomePageViewController> weak = self;
    disposeBag_.add(command->executing().subscribeNext([weak](bool executing) {
        auto self = weak.lock();
        if (!self) return;
        if (executing) {
            KAVOHudUtils::shareInstance().toggleLoginLoadingInView(self->view());
            return;
        }
        KAVOHudUtils::shareInstance().hideLoadingInView(self->view());
        self->buildTabs();
    }));
}

void HomePageViewController::buildTabs() {
    auto model = viewModel();
    // The first test stops a second build, since a false value of executing calls this even when
    // the tabs exist. The second puts the build off until there is a study view model. Only that
    // one is tested, so calendarViewModel and myViewModel have to be set by the time it is.
    if (studyViewController || !model->studyViewModel) return;
    studyViewController = std::make_shared<StudyViewController>(model->studyViewModel);
    studyViewController->setTabBarItem(tabItem("学习", "study", "study_sel"));
    calendarViewController = std::make_shared<CalendarViewController>(model->calendarViewModel);
    calendarViewController->setTabBarItem(tabItem("课表", "StudyKeBiao", "calendar_sel"));
    myViewController = std::make_shared<MyViewController>(model->myViewModel);
    myViewController->setTabBarItem(tabItem("我", "my", "Mine"));
    setViewControllers({studyViewController, calendarViewController, myViewController});
    // When viewDidLoad() makes its first call the delegate is not set yet, so the bar is filled in
    // directly for the first tab.
    followSelection(*this, studyViewController);
}

void HomePageViewController::tabBarControllerDidSelectViewController(
    UITabBarController& tabBarController, const std::shared_ptr<UIViewController>& controller) {
    followSelection(tabBarController, controller);
}

void HomePageViewController::followSelection(UITabBarController& tabBarController,
                                             const std::shared_ptr<UIViewController>& selected) {
    const auto& item = tabBarController.navigationItem();
    if (auto screen = std::dynamic_pointer_cast<KAVOViewController>(selected))
        item->setTitle(screen->viewModel()->title.get());
    // Cleared ahead of the switch so that a tab without a right button does not keep the previous
    // tab's. Going from index 1 to 2, the schedule's right button goes here and its left one in
    // case 2.
    item->setRightBarButtonItem(nullptr);
    switch (tabBarController.selectedIndex()) {
        case 0:
            item->setLeftBarButtonItem(nullptr);
            if (auto study = std::dynamic_pointer_cast<StudyViewController>(selected)) {
                // The "+" button is made with the study hub's view.
                study->loadViewIfNeeded();
                item->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(study->flatPlainButton));
            }
            break;
        case 1:
            if (auto calendar = std::dynamic_pointer_cast<CalendarViewController>(selected)) {
                // The buttons act once the schedule's view exists.
                calendar->loadViewIfNeeded();
                item->setLeftBarButtonItem(calendar->leftBarButtonItem);
                item->setRightBarButtonItem(calendar->rightBarButtonItem);
            }
            break;
        case 2:
            item->setLeftBarButtonItem(nullptr);
            break;
        default:
            break;
    }
}
