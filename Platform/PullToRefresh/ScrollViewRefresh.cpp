/*
 * Finds and swaps a scroll view's header and footer by their class among its subviews, so the
 * subview list is the only record of them.
 */
#include "Platform/PullToRefresh/ScrollViewRefresh.h"

namespace {

// Looks at direct subviews only and returns the first match, or null.
template <class T>
std::shared_ptr<T> find(const UIScrollView& scrollView) {
    for (const auto& subview : scrollView.subviews()) {
        if (auto found = std::dynamic_pointer_cast<T>(subview)) return found;
    }
    return nullptr;
}

template <class T>
void replace(UIScrollView& scrollView, const std::shared_ptr<T>& component) {
    auto old = find<T>(scrollView);
    // Setting the same component again must not detach and reattach it; null with nothing set also
    // ends here.
    if (old == component) return;
    if (old) old->removeFromSuperview();
    // Index 0 puts it behind the other subviews.
    if (component) scrollView.insertSubview(component, 0);
}

}  // namespace

void setRefreshHeader(UIScrollView& scrollView, const std::shared_ptr<RefreshHeader>& header) {
    replace(scrollView, header);
}

std::shared_ptr<RefreshHeader> refreshHeader(const UIScrollView& scrollView) {
    return find<RefreshHeader>(scrollView);
}

void setRefreshFooter(UIScrollView& scrollView, const std::shared_ptr<RefreshAutoFooter>& footer) {
    replace(scrollView, footer);
}

std::shared_ptr<RefreshAutoFooter> refreshFooter(const UIScrollView& scrollView) {
    return find<RefreshAutoFooter>(scrollView);
}
