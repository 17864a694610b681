/*
 * Gives a screen a white background, its own back button and a remembered choice of hiding the bar
 * or that button. The setters store the choice and apply it at once, and viewWillAppear applies
 * both again.
 */
#include "Controllers/BaseClass/KAVOSuperViewController.h"

#include "Platform/UIKit/UINavigationController.h"
#include "Utils/KAVORouter.h"

KAVOSuperViewController::KAVOSuperViewController() {
    setHidesBottomBarWhenPushed(true);
}

void KAVOSuperViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    navigationItem()->setHidesBackButton(true);
}

void KAVOSuperViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    // The bar is shared by the whole stack, so another screen may have changed it since this one
    // was last in front.
    setNavBarHidden(navBarHidden_);
    setNavBackItemHidden(navBackItemHidden_);
}

void KAVOSuperViewController::setNavBarHidden(bool hidden) {
    // Stored even without a navigation controller, so a choice made before the push takes effect
    // on appearing.
    navBarHidden_ = hidden;
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(hidden);
}

void KAVOSuperViewController::setNavBackItemHidden(bool hidden) {
    navBackItemHidden_ = hidden;
    if (hidden) {
        navigationItem()->setLeftBarButtonItem(nullptr);
        return;
    }
    // Made on first need and kept, so hiding and showing again reuses the same button.
    if (!navBackButton) {
        std::weak_ptr<KAVOSuperViewController> weak =
            std::static_pointer_cast<KAVOSuperViewController>(shared_from_this());
        navBackButton = NavbarBackItem::createNavBackItem(weak.lock(), [weak] {
            if (auto self = weak.lock()) self->navBackAction();
        });
    }
    navigationItem()->setLeftBarButtonItem(navBackButton);
}

void KAVOSuperViewController::pushViewControllerWithName(
    const std::string& name, const std::function<void(const std::shared_ptr<UIViewController>&)>& block) {
    auto screen = KAVORouter::sharedInstance().viewControllerNamed(name);
    if (!screen) return;
    // The block sets the screen up before it is pushed; an unknown name ends above without calling
    // it.
    if (block) block(screen);
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}
