#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UIPageControl.h"
#include "Platform/UIKit/UIScrollView.h"

// The pager of the first-run guide: full-screen pictures side by side, the dots of the pages, the
// enter button on the last picture and the skip button ("t.png") in the top right corner of
// every page. Both buttons run `enterClick`.
class GuideScrollView : public UIView, public UIScrollViewDelegate {
public:
    using UIView::UIView;

    const std::shared_ptr<UIScrollView>& guideScrollView();
    std::shared_ptr<UIPageControl> imagePageControl;
    std::vector<std::shared_ptr<UIView>> views;
    UIImageViewPtr imageView;
    UIButtonPtr passButton;
    std::function<void()> enterClick;

    void scrollViewWithImageArray(const std::vector<std::string>& imageNames, const UIButtonPtr& enterButton);
    void buttonClick();
    // The page under the middle of the pager.
    void scrollViewDidScroll(UIScrollView& scrollView) override;

    std::string className() const override { return "GuideScrollView"; }

private:
    std::shared_ptr<UIScrollView> guideScrollView_;
};
