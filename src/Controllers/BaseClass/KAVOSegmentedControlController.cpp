/*
 * Holds child screens and swaps the one in view when a segment is chosen. Setting the children
 * adds them all, shows the first and builds the control from their labels; a tap then runs
 * segmentSelected, which starts the transition and reports to the delegate when it ends. Segment
 * and child share the same index. The screen must already be owned by a shared_ptr when the
 * children are set.
 */
#include "Controllers/BaseClass/KAVOSegmentedControlController.h"

#include "Categories/SegmentedControlItem.h"

void KAVOSegmentedControlController::setViewControllers(
    std::vector<std::shared_ptr<UIViewController>> viewControllers) {
    viewControllers_ = std::move(viewControllers);
    initialize();
}

void KAVOSegmentedControlController::initialize() {
    for (const auto& child : viewControllers_) {
        child->view()->setFrame(view()->bounds());
        child->view()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth |
                                           UIViewAutoresizingFlexibleHeight);
        addChildViewController(child);
        child->didMoveToParentViewController(this);
    }
    // Without children there is neither a current screen nor a control, so segmentedControl()
    // stays null.
    if (viewControllers_.empty()) return;

    currentViewController_ = viewControllers_.front();
    view()->addSubview(currentViewController_->view());

    std::vector<UISegmentedControl::Item> items;
    for (const auto& child : viewControllers_) {
        // A child without a label still gets a segment with empty text; leaving it out would shift
        // the later segments against their children.
        items.push_back(segmentedControlItem(*child).value_or(UISegmentedControl::Item(std::string())));
    }
    segmentedControl_ = std::make_shared<UISegmentedControl>(items);
    segmentedControl_->setSelectedSegmentIndex(0);
    std::weak_ptr<KAVOSegmentedControlController> weak =
        std::static_pointer_cast<KAVOSegmentedControlController>(shared_from_this());
    // The control keeps this action, so a strong pointer to the control in it would be a cycle
    // that never frees it.
    std::weak_ptr<UISegmentedControl> weakControl = segmentedControl_;
    segmentedControl_->addTarget(
        nullptr,
        [weak, weakControl](const std::shared_ptr<UIControl>&) {
            auto self = weak.lock();
            auto control = weakControl.lock();
            if (self && control) self->segmentSelected(control->selectedSegmentIndex());
        },
        UIControlEventValueChanged);
}

void KAVOSegmentedControlController::segmentSelected(int index) {
    // A control with nothing selected reports -1, which must not reach the vector.
    if (index < 0 || index >= static_cast<int>(viewControllers_.size())) return;
    auto to = viewControllers_[index];
    auto from = currentViewController_;
    // A child off the screen did not follow this view's size.
    to->view()->setFrame(view()->bounds());
    std::weak_ptr<KAVOSegmentedControlController> weak =
        std::static_pointer_cast<KAVOSegmentedControlController>(shared_from_this());
    transitionFromViewController(from, to, 0, UIViewAnimationOptionNone, nullptr, [weak, to](bool) {
        auto self = weak.lock();
        if (!self) return;
        // Updated before the delegate is told, so the delegate already reads the new child from
        // currentViewController().
        self->currentViewController_ = to;
        if (auto delegate = self->delegate.lock())
            delegate->segmentedControlControllerDidSelectViewController(*self, to);
    });
}
