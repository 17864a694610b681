/*
 * Presents an alert as a view controller whose buttons live in a separate SystemAlert. That alert
 * is created and shown when the controller is about to appear. A tap comes back through a callback
 * as an index into actions_, the controller dismisses itself, and the chosen handler runs in the
 * dismissal's completion. shown_ is set only while the buttons are up, and both ways of closing
 * clear it first.
 */
#include "Platform/UIKit/UIAlertController.h"

#include <algorithm>
#include <utility>

namespace {

// The buttons of a shown alert controller; a tap is handed back to it.
class AlertControllerButtons : public SystemAlert {
public:
    AlertControllerButtons(std::string title, std::string message, bool sheet,
                           std::function<void(long)> chosen)
        : SystemAlert(std::move(title), std::move(message)), sheet_(sheet), chosen_(std::move(chosen)) {}

    std::string className() const override { return sheet_ ? "UIActionSheet" : "UIAlertView"; }

protected:
    std::string kindName() const override { return sheet_ ? "action sheet" : "alert"; }
    // Only the click reaches the controller; the dismissal notices below are left empty.
    void notifyClicked(long index) override { chosen_(index); }
    void notifyWillDismiss(long) override {}
    void notifyDidDismiss(long) override {}

private:
    bool sheet_;
    std::function<void(long)> chosen_;
};

}  // namespace

std::shared_ptr<UIAlertAction> UIAlertAction::actionWithTitle(std::string title, UIAlertActionStyle style,
                                                              Handler handler) {
    return std::shared_ptr<UIAlertAction>(new UIAlertAction(std::move(title), style, std::move(handler)));
}

std::shared_ptr<UIAlertController> UIAlertController::alertControllerWithTitle(std::string title,
                                                                               std::string message,
                                                                               UIAlertControllerStyle style) {
    return std::make_shared<UIAlertController>(std::move(title), std::move(message), style);
}

UIAlertController::UIAlertController(std::string title, std::string message, UIAlertControllerStyle style)
    : message_(std::move(message)), style_(style) {
    setTitle(std::move(title));
    modalPresentationStyle = UIModalPresentationStyle::OverFullScreen;
}

void UIAlertController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    // Appearing again while the buttons are up must not put up a second set.
    if (shown_) return;
    bool sheet = style_ == UIAlertControllerStyle::ActionSheet;
    // A sheet keeps its cancel action apart, at the bottom.
    std::vector<std::shared_ptr<UIAlertAction>> ordered = actions_;
    // Added as Cancel, A, B, the actions become A, B, Cancel; the stable partition keeps A before
    // B. A plain alert keeps the order as added.
    if (sheet) {
        std::stable_partition(ordered.begin(), ordered.end(), [](const auto& action) {
            return action->style() != UIAlertActionStyle::Cancel;
        });
    }
    // The controller owns shown_, which owns this callback, so a strong pointer here would form a
    // cycle and keep both alive.
    std::weak_ptr<UIAlertController> weak = std::static_pointer_cast<UIAlertController>(shared_from_this());
    shown_ = std::make_shared<AlertControllerButtons>(title(), message_, sheet, [weak, ordered](long index) {
        if (auto self = weak.lock()) {
            // Cleared before the dismissal starts, so that viewWillDisappear finds nothing left to
            // close.
            self->shown_ = nullptr;
            self->actionChosen(index);
        }
    });
    // Buttons are added in this order, so actionChosen can use a button's index directly on
    // actions_.
    actions_ = ordered;
    for (const auto& action : actions_) {
        long index = shown_->addButtonWithTitle(action->title());
        if (action->style() == UIAlertActionStyle::Cancel) shown_->setCancelButtonIndex(index);
    }
    shown_->show();
}

void UIAlertController::viewWillDisappear(bool animated) {
    UIViewController::viewWillDisappear(animated);
    // Reached with shown_ still set when the controller goes away without a tap; -1 matches no
    // action.
    if (auto shown = std::exchange(shown_, nullptr)) shown->dismissWithClickedButtonIndex(-1, animated);
}

void UIAlertController::actionChosen(long index) {
    if (index < 0 || index >= static_cast<long>(actions_.size())) return;
    auto action = actions_[static_cast<size_t>(index)];
    // The handler runs once the controller is gone, as a person sees it: first the alert closes.
    dismissViewControllerAnimated(true, [action] {
        if (action->handler()) action->handler()(action);
    });
}
