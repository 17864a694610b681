/*
 * Turns a page by imitating a swipe: the text leads to the views showing it, and the first of
 * these that lies in an enabled, paging scroll view has that scroll view dragged. The result of
 * that one drag is returned, and no later match is tried. An alert on top ends the call before any
 * search.
 */
#include "Platform/UIKit/PageTurn.h"

#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/SystemAlert.h"
#include "Platform/UIKit/UIScrollView.h"

namespace ScreenInspector {
namespace {

// A swipe this far into the next page, with a flick, settles on it.
constexpr CGFloat kSwipeShare = 0.6;
constexpr CGFloat kFlickSpeed = 500;

std::shared_ptr<UIScrollView> pagedAncestor(const std::shared_ptr<UIView>& view) {
    for (auto candidate = view; candidate; candidate = candidate->superview()) {
        auto scrollView = std::dynamic_pointer_cast<UIScrollView>(candidate);
        if (scrollView && scrollView->isPagingEnabled() && scrollView->isScrollEnabled()) return scrollView;
    }
    return nullptr;
}

}  // namespace

bool turnPage(const std::string& text, bool forward) {
    if (SystemAlert::topAlert()) return false;
    for (const auto& view : findViewsWithText(text)) {
        auto pages = pagedAncestor(view);
        if (!pages) continue;
        CGSize page = pages->bounds().size;
        // Content no wider than the page is dragged vertically.
        bool horizontal = pages->contentSize().width > page.width;
        CGFloat direction = forward ? 1 : -1;
        CGPoint offset = pages->contentOffset();
        CGPoint velocity = CGPointZero;
        if (horizontal) {
            // With a page 300 wide and an offset of 300, forward drags to 300 + 0.6 * 300 = 480
            // and back to 120.
            offset.x += direction * kSwipeShare * page.width;
            velocity.x = direction * kFlickSpeed;
        } else {
            offset.y += direction * kSwipeShare * page.height;
            velocity.y = direction * kFlickSpeed;
        }
        return pages->dragTo(offset, velocity);
    }
    return false;
}

}  // namespace ScreenInspector
