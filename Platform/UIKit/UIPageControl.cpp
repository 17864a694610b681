/*
 * Tracks a current page within a page count and turns taps into steps of one page. Taps go through
 * step(), which fires Value Changed; setCurrentPage() changes the page silently.
 */
#include "Platform/UIKit/UIPageControl.h"

#include <algorithm>

namespace {

constexpr CGFloat kDotSize = 7;
constexpr CGFloat kDotSpacing = 9;
constexpr CGFloat kHeight = 37;

}  // namespace

void UIPageControl::setNumberOfPages(int pages) {
    numberOfPages_ = std::max(0, pages);
    // Fits the current page to the new count: on page 4 of 5, a change to 3 pages gives page 2.
    setCurrentPage(currentPage_);
}

void UIPageControl::setCurrentPage(int page) {
    // The inner max keeps the upper bound at 0 without pages, as std::clamp needs low <= high.
    currentPage_ = std::clamp(page, 0, std::max(0, numberOfPages_ - 1));
}

CGSize UIPageControl::sizeForNumberOfPages(int pages) {
    if (pages <= 0) return {0, kHeight};
    // Gaps lie only between dots: 3 pages take 3 * 7 + 2 * 9 = 39 points.
    return {pages * kDotSize + (pages - 1) * kDotSpacing, kHeight};
}

bool UIPageControl::step(int delta) {
    if (!isTappable()) return false;
    int page = std::clamp(currentPage_ + delta, 0, std::max(0, numberOfPages_ - 1));
    if (page == currentPage_) return true;
    // An action may drop the last outside reference, so this one keeps the control alive until the
    // call returns.
    auto keep = shared_from_this();
    currentPage_ = page;
    sendActionsForControlEvents(UIControlEventValueChanged);
    return true;
}

bool UIPageControl::tapNext() {
    return step(1);
}

bool UIPageControl::tapPrevious() {
    return step(-1);
}

void UIPageControl::touchesEnded(const std::vector<UITouch>& touches) {
    if (touches.empty()) return;
    CGPoint point = touches.front().locationInView(this);
    if (!pointInside(point)) return;
    step(point.x >= CGRectGetMidX(bounds()) ? 1 : -1);
}

void UIPageControl::describe(ScreenDescription& description) const {
    if (numberOfPages_ == 0 || (hidesForSinglePage_ && numberOfPages_ == 1)) return;
    std::string dots;
    for (int i = 0; i < numberOfPages_; ++i) dots += i == currentPage_ ? "●" : "○";
    description.addLine("pages " + dots + stateSuffix());
}
