#pragma once

#include <memory>
#include <vector>

#include "Controllers/BaseClass/KAVOViewController.h"
#include "Platform/UIKit/UISegmentedControl.h"

class KAVOSegmentedControlController;

// Told when a person has switched the container to another child.
class KAVOSegmentedControlControllerDelegate {
public:
    virtual ~KAVOSegmentedControlControllerDelegate() = default;
    virtual void segmentedControlControllerDidSelectViewController(
        KAVOSegmentedControlController& controller, const std::shared_ptr<UIViewController>& viewController) {
        (void)controller;
        (void)viewController;
    }
};

// A screen that holds several child screens and shows one at a time, switched by a segmented
// control labelled by each child's segmentedControlItem(). It builds the control but leaves
// placing it to the screen that derives from it; that screen sets the children once, in viewDidLoad().
class KAVOSegmentedControlController : public KAVOViewController {
public:
    using KAVOViewController::KAVOViewController;

    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return viewControllers_; }
    // Lays every child out full-screen, adds them, shows the first and builds the control.
    void setViewControllers(std::vector<std::shared_ptr<UIViewController>> viewControllers);
    const UISegmentedControlPtr& segmentedControl() const { return segmentedControl_; }
    // Changes only when a switch has completed.
    const std::shared_ptr<UIViewController>& currentViewController() const { return currentViewController_; }

    // Held weakly.
    std::weak_ptr<KAVOSegmentedControlControllerDelegate> delegate;

    std::string className() const override { return "KAVOSegmentedControlController"; }

private:
    void initialize();
    void segmentSelected(int index);

    std::vector<std::shared_ptr<UIViewController>> viewControllers_;
    UISegmentedControlPtr segmentedControl_;
    std::shared_ptr<UIViewController> currentViewController_;
};
