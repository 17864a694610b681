#pragma once

#include <memory>
#include <optional>

#include "Platform/UIKit/UIControl.h"
#include "Platform/UIKit/UIImage.h"

// A row of dots, one per page, the current one lit. A person's tap right of the middle moves
// to the next page, left of it to the previous one, firing Value Changed.
// Its description line: `pages ○●○○`.
class UIPageControl : public UIControl {
public:
    using UIControl::UIControl;

    int numberOfPages() const { return numberOfPages_; }
    void setNumberOfPages(int pages);
    int currentPage() const { return currentPage_; }
    // Kept between 0 and the last page.
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides) { hidesForSinglePage_ = hides; }
    bool defersCurrentPageDisplay() const { return defersCurrentPageDisplay_; }
    void setDefersCurrentPageDisplay(bool defers) { defersCurrentPageDisplay_ = defers; }
    const std::optional<UIColor>& pageIndicatorTintColor() const { return pageIndicatorTintColor_; }
    void setPageIndicatorTintColor(std::optional<UIColor> color) { pageIndicatorTintColor_ = color; }
    const std::optional<UIColor>& currentPageIndicatorTintColor() const {
        return currentPageIndicatorTintColor_;
    }
    void setCurrentPageIndicatorTintColor(std::optional<UIColor> color) {
        currentPageIndicatorTintColor_ = color;
    }

    // Pictures drawn in place of the dots, for the other pages and for the current one.
    const UIImagePtr& pageImage() const { return pageImage_; }
    void setPageImage(UIImagePtr image) { pageImage_ = std::move(image); }
    const UIImagePtr& currentPageImage() const { return currentPageImage_; }
    void setCurrentPageImage(UIImagePtr image) { currentPageImage_ = std::move(image); }

    // 7-point dots 9 points apart, 37 points high.
    static CGSize sizeForNumberOfPages(int pages);
    CGSize sizeThatFits(CGSize) const override { return sizeForNumberOfPages(numberOfPages_); }

    // A person's tap on one side of the dots.
    bool tapNext();
    bool tapPrevious();

    void touchesEnded(const std::vector<UITouch>& touches) override;
    void describe(ScreenDescription& description) const override;

    std::string className() const override { return "UIPageControl"; }

private:
    bool step(int delta);

    int numberOfPages_ = 0;
    int currentPage_ = 0;
    bool hidesForSinglePage_ = false;
    bool defersCurrentPageDisplay_ = false;
    std::optional<UIColor> pageIndicatorTintColor_;
    std::optional<UIColor> currentPageIndicatorTintColor_;
    UIImagePtr pageImage_;
    UIImagePtr currentPageImage_;
};

using UIPageControlPtr = std::shared_ptr<UIPageControl>;
