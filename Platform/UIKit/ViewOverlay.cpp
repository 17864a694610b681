#include "Platform/UIKit/ViewOverlay.h"

#include "Platform/UIKit/UIScrollView.h"
#include "Platform/UIKit/UIViewController.h"

// Only the bars: the rest of a scroll view's insets (a refresh header or footer, room a screen
// keeps) lies in the content, not over what shows.
CGRect overlayBounds(const UIView& host) {
    for (const UIView* view = &host; view; view = view->superview().get()) {
        if (auto* controller = dynamic_cast<const UIViewController*>(view->viewController()))
            return UIEdgeInsetsInsetRect(host.bounds(), controller->barsOver(host));
    }
    return host.bounds();
}

void addOverlay(const std::shared_ptr<UIView>& host, const std::shared_ptr<UIView>& overlay) {
    if (!host || !overlay) return;
    host->addSubview(overlay);
    auto scrollView = std::dynamic_pointer_cast<UIScrollView>(host);
    if (!scrollView) return;
    // The overlay moves with the bounds, so it keeps its place on the screen; content made as
    // the list scrolls goes under it. Once it has left the host, its watch ends.
    std::weak_ptr<UIView> weak = overlay;
    auto token = std::make_shared<int>(0);
    *token = scrollView->addChangeObserver(
        [weak, token, last = scrollView->contentOffset()](UIScrollView& list, UIScrollViewChange change) mutable {
            auto shown = weak.lock();
            if (!shown || shown->superview().get() != &list) {
                list.removeChangeObserver(*token);
                return;
            }
            if (change != UIScrollViewChange::ContentOffset) return;
            CGPoint now = list.contentOffset();
            shown->setFrame(CGRectOffset(shown->frame(), now.x - last.x, now.y - last.y));
            last = now;
            list.bringSubviewToFront(shown);
        });
}
