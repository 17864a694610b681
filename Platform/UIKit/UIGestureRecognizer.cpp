/*
 * Stores a recogniser's actions and runs them when a gesture kind calls sendActions. The touch
 * location is kept in window coordinates and converted on request.
 */
#include "Platform/UIKit/UIGestureRecognizer.h"

#include <algorithm>

#include "Platform/UIKit/UIView.h"

void UIGestureRecognizer::addTarget(const std::shared_ptr<Object>& target, Action action) {
    actions_.push_back({target != nullptr, target, std::move(action)});
}

void UIGestureRecognizer::removeTarget(const std::shared_ptr<Object>& target) {
    std::erase_if(actions_, [&](const TargetAction& entry) {
        auto locked = entry.target.lock();
        // Also sweeps out entries whose target has died; entries added without a target stay, even
        // when null is passed.
        return entry.hasTarget && (!locked || locked == target);
    });
}

std::shared_ptr<UIView> UIGestureRecognizer::view() const {
    if (!view_) return nullptr;
    // Turns the raw link into an owning pointer, so the caller keeps the view alive while using
    // it.
    return std::static_pointer_cast<UIView>(view_->weak_from_this().lock());
}

bool UIGestureRecognizer::delegateAllows(const UITouch& touch) {
    auto d = delegate();
    // The delegate is asked about beginning only after it accepts the touch.
    return !d ||
           (d->gestureRecognizerShouldReceiveTouch(*this, touch) && d->gestureRecognizerShouldBegin(*this));
}

CGPoint UIGestureRecognizer::locationInView(const UIView* view) const {
    return view ? view->convertPointFromView(locationInWindow_, nullptr) : locationInWindow_;
}

void UIGestureRecognizer::sendActions() {
    if (!enabled_ || !view_) return;
    auto self = std::static_pointer_cast<UIGestureRecognizer>(shared_from_this());
    // Iterates over a copy, since an action may add or remove actions.
    auto actions = actions_;
    for (const auto& entry : actions) {
        if (entry.hasTarget && entry.target.expired()) continue;
        entry.action(self);
    }
}
