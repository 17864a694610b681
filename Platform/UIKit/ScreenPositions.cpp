/*
 * Records scroll offsets and the first responder across the visible windows, and later puts back
 * whatever differs. Views are held weakly, so a snapshot keeps none alive, and restoring skips
 * those that are gone or no longer in a window. Offsets are restored before the keyboard.
 */
#include "Platform/UIKit/ScreenPositions.h"

#include <functional>

#include "Platform/UIKit/UIResponder.h"
#include "Platform/UIKit/UIScrollView.h"
#include "Platform/UIKit/UIWindow.h"

namespace {

std::shared_ptr<UIView> viewEditing() {
    // The cast gives null both when there is no first responder and when it is not a view.
    auto* editing = dynamic_cast<UIView*>(UIResponder::currentFirstResponder());
    return editing ? std::static_pointer_cast<UIView>(editing->shared_from_this()) : nullptr;
}

}  // namespace

ScreenPositions ScreenPositions::take() {
    ScreenPositions positions;
    // A std::function, since the lambda has to call itself for the subviews.
    std::function<void(const std::shared_ptr<UIView>&)> look = [&](const std::shared_ptr<UIView>& view) {
        if (auto scrollView = std::dynamic_pointer_cast<UIScrollView>(view))
            positions.offsets_.emplace_back(scrollView, scrollView->contentOffset());
        for (const auto& child : view->subviews()) look(child);
    };
    for (const auto& window : UIWindow::visibleWindows()) look(window);
    positions.editing_ = viewEditing();
    positions.firstResponder_ = UIResponder::currentFirstResponder();
    return positions;
}

void ScreenPositions::restore() const {
    for (const auto& [held, offset] : offsets_) {
        auto scrollView = held.lock();
        if (!scrollView || !scrollView->window()) continue;
        CGPoint now = scrollView->contentOffset();
        // An unmoved scroll view is left alone, so its offset is not set again for nothing.
        if (now.x != offset.x || now.y != offset.y) scrollView->setContentOffset(offset);
    }
    auto* now = UIResponder::currentFirstResponder();
    if (now == firstResponder_) return;
    if (auto editing = editing_.lock(); editing && editing->window() && editing->becomeFirstResponder())
        return;
    // Reached when no view held the keyboard before, or when that view is gone, off screen or
    // refuses it.
    if (now) now->resignFirstResponder();
}
