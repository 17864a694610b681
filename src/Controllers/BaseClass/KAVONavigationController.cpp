/*
 * Sets the common look of the bars once and lets the top screen decide rotation and status bar
 * style. The look is applied through the appearance settings while the first controller is being
 * constructed, and later controllers find it in place.
 */
#include "Controllers/BaseClass/KAVONavigationController.h"

#include <mutex>

#include "Categories/NavigationItemUtil.h"
#include "Platform/UIKit/UIImage.h"

namespace {

void setUpAppearance() {
    auto& bar = UINavigationBar::appearance();
    bar.tintColor = UIColor::whiteColor();
    bar.barTintColor = kKAVOBarGreen;
    bar.alpha = 1.0;
    // The left, bottom and right 5 points of the picture keep their size and the rest stretches to
    // the bar.
    bar.backgroundImage =
        UIImage::imageNamed("nav")->resizableImageWithCapInsets(UIEdgeInsetsMake(0, 5, 5, 5));
    bar.titleTextAttributes =
        TextAttributes{.foregroundColor = UIColor::whiteColor(), .font = UIFont::systemFontOfSize(19)};
    UIBarButtonItem::setAppearanceTitleTextAttributes(
        {.foregroundColor = UIColor::whiteColor(), .font = UIFont::systemFontOfSize(17)},
        UIControlStateNormal);
    installKavoBackBarButtonItem();
}

// The bar of the first controller already takes the look, so it is set before the base is built.
const std::shared_ptr<UIViewController>& withAppearance(const std::shared_ptr<UIViewController>& root) {
    static std::once_flag once;
    // Controllers built later skip the set-up, and one built at the same time on another thread
    // waits until it is finished.
    std::call_once(once, setUpAppearance);
    return root;
}

}  // namespace

KAVONavigationController::KAVONavigationController(
    const std::shared_ptr<UIViewController>& rootViewController)
    : UINavigationController(withAppearance(rootViewController)) {}

bool KAVONavigationController::shouldAutorotate() const {
    auto top = topViewController();
    // With an empty stack there is no screen to ask, so the base class answers.
    return top ? top->shouldAutorotate() : UINavigationController::shouldAutorotate();
}

UIInterfaceOrientationMask KAVONavigationController::supportedInterfaceOrientations() const {
    auto top = topViewController();
    return top ? top->supportedInterfaceOrientations()
               : UINavigationController::supportedInterfaceOrientations();
}

UIStatusBarStyle KAVONavigationController::preferredStatusBarStyle() const {
    auto top = topViewController();
    return top ? top->preferredStatusBarStyle() : UINavigationController::preferredStatusBarStyle();
}
