#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/UIKit/UIViewController.h"
#include "Views/NavbarBackItem.h"

// A plain screen base with a white background, its own back item instead of the system's, and
// switches for the navigation bar and the back item that hold across appearances.
class KAVOSuperViewController : public UIViewController {
public:
    KAVOSuperViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    bool navBarHidden() const { return navBarHidden_; }
    void setNavBarHidden(bool hidden);
    bool navBackItemHidden() const { return navBackItemHidden_; }
    void setNavBackItemHidden(bool hidden);
    // What the back item does; nothing here, for subclasses.
    virtual void navBackAction() {}

    // Pushes, animated, a new screen of the named class made with plain initialisation, once
    // `block` (when given) has seen it. A name that no such screen has pushes nothing.
    void pushViewControllerWithName(
        const std::string& name, const std::function<void(const std::shared_ptr<UIViewController>&)>& block);

    std::shared_ptr<NavbarBackItem> navBackButton;
    std::string nextVCName;
    std::string quickBackToVCName;

    std::string className() const override { return "KAVOSuperViewController"; }

private:
    bool navBarHidden_ = false;
    bool navBackItemHidden_ = false;
};
