/*
 * Builds a paged row of full-screen pictures and keeps the page dots in step with it.
 * scrollViewWithImageArray() fills the pager, which is made on first use, then adds the dots and
 * the skip button beside it rather than inside it, so they stay put while the pictures move.
 * Scrolling comes back through the delegate call scrollViewDidScroll(), and taps on either button
 * go through buttonClick() to enterClick.
 */
#include "Views/GuideScrollView.h"

#include <cmath>

#include "Platform/UIKit/UIScreen.h"

const std::shared_ptr<UIScrollView>& GuideScrollView::guideScrollView() {
    // Made on first use rather than in a constructor: shared_from_this() needs a shared_ptr that
    // already owns this view.
    if (!guideScrollView_) {
        guideScrollView_ = std::make_shared<UIScrollView>(UIScreen::mainScreen().bounds());
        guideScrollView_->setBackgroundColor(UIColor::clearColor());
        guideScrollView_->setPagingEnabled(true);
        guideScrollView_->setBounces(false);
        guideScrollView_->setShowsHorizontalScrollIndicator(false);
        guideScrollView_->setDelegate(std::static_pointer_cast<GuideScrollView>(shared_from_this()));
        addSubview(guideScrollView_);
    }
    return guideScrollView_;
}

void GuideScrollView::scrollViewWithImageArray(const std::vector<std::string>& imageNames,
                                               const UIButtonPtr& enterButton) {
    CGSize screen = UIScreen::mainScreen().bounds().size;
    auto pager = guideScrollView();
    pager->setBackgroundColor(UIColor::whiteColor());
    // The buttons end up inside this view, so a strong capture in their action would make the view
    // keep itself alive.
    std::weak_ptr<GuideScrollView> weak = std::static_pointer_cast<GuideScrollView>(shared_from_this());
    auto click = [weak](const auto&) {
        if (auto self = weak.lock()) self->buttonClick();
    };
    for (size_t i = 0; i < imageNames.size(); ++i) {
        // The member is reassigned on each turn and ends up as the last page; the earlier pages
        // stay reachable as subviews of the pager.
        imageView =
            std::make_shared<UIImageView>(CGRectMake(i * screen.width, 0, screen.width, screen.height));
        imageView->setImage(UIImage::imageNamed(imageNames[i]));
        if (i + 1 == imageNames.size() && enterButton) {
            // An image view ignores touches by default, which would also keep them from the button
            // inside it.
            imageView->setUserInteractionEnabled(true);
            enterButton->sizeToFit();
            CGSize size = enterButton->frame().size;
            enterButton->setFrame(CGRectMake((screen.width - size.width) / 2,
                                             screen.height - 100 - size.height, size.width, size.height));
            enterButton->addTarget(nullptr, click, UIControlEventTouchUpInside);
            imageView->addSubview(enterButton);
        }
        pager->addSubview(imageView);
    }
    // Three pages on a screen 320 wide give 960; the height of 0 leaves nothing to scroll
    // vertically.
    pager->setContentSize({imageNames.size() * screen.width, 0});

    imagePageControl = std::make_shared<UIPageControl>();
    imagePageControl->setNumberOfPages(static_cast<int>(imageNames.size()));
    imagePageControl->setPageImage(UIImage::imageNamed("page2"));
    imagePageControl->setCurrentPageImage(UIImage::imageNamed("page1"));
    CGSize dots = imagePageControl->sizeThatFits(CGSizeZero);
    imagePageControl->setFrame(
        CGRectMake(screen.width / 2 - 40, screen.height - 60, dots.width, dots.height));
    addSubview(imagePageControl);

    passButton = std::make_shared<UIButton>(CGRectMake(screen.width - 76, 30, 46, 46), UIButtonType::Custom);
    passButton->setImage(UIImage::imageNamed("t.png"), UIControlStateNormal);
    passButton->addTarget(nullptr, click, UIControlEventTouchUpInside);
    addSubview(passButton);
}

void GuideScrollView::buttonClick() {
    if (enterClick) enterClick();
}

void GuideScrollView::scrollViewDidScroll(UIScrollView& scrollView) {
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    if (!imagePageControl || width <= 0) return;
    // Adding half the pager's width turns the page at the halfway mark: with both widths 320,
    // offset 150 gives 310 / 320, page 0, and offset 170 gives 330 / 320, page 1.
    auto page = static_cast<int>(
        std::floor((scrollView.contentOffset().x + scrollView.frame().size.width / 2) / width));
    imagePageControl->setCurrentPage(page);
}
