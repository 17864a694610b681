#pragma once

#include <functional>
#include <memory>

#include "Platform/UIKit/UIBarItem.h"
#include "Platform/UIKit/UIViewController.h"

// A back item: a 39 × 16 button with the picture "back" that runs its callback when tapped.
class NavbarBackItem : public UIBarButtonItem {
public:
    // The screen is accepted as the original takes it, and not used.
    static std::shared_ptr<NavbarBackItem> createNavBackItem(
        const std::shared_ptr<UIViewController>& attachVC, std::function<void()> block);
    // The bare item; createNavBackItem() also connects its button.
    NavbarBackItem();

    void navBackAction();

    std::function<void()> actionBlock;

    std::string className() const override { return "NavbarBackItem"; }
};
