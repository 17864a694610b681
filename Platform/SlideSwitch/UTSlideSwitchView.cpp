/*
 * Builds a row of tab buttons over a stack of pages and shows one page at a time. buildUI asks the
 * delegate for the screens and makes one button and one page for each, so buttons_ and pages_
 * share their positions. Taps and the initial selection both go through selectTab, which updates
 * the views and then tells the delegate.
 */
#include "Platform/SlideSwitch/UTSlideSwitchView.h"

#include "Platform/UIKit/UIViewController.h"

UTSlideSwitchView::UTSlideSwitchView(CGRect frame) : UIView(frame) {}

void UTSlideSwitchView::buildUI() {
    for (const auto& button : buttons_) button->removeFromSuperview();
    for (const auto& page : pages_) page->removeFromSuperview();
    buttons_.clear();
    pages_.clear();
    auto delegate = delegate_.lock();
    if (!delegate) return;

    std::vector<std::shared_ptr<UIViewController>> screens;
    for (int index = 0, count = delegate->numberOfTab(*this); index < count; ++index) {
        if (auto screen = delegate->slideSwitchViewViewOfTab(*this, index)) screens.push_back(screen);
    }
    if (screens.empty()) return;
    // The empty case has returned above, so this never divides by zero. Four screens in a width of
    // 320 get buttons 80 wide, at x 0, 80, 160 and 240.
    CGFloat width = bounds().size.width / static_cast<CGFloat>(screens.size());
    CGRect pageFrame = CGRectMake(0, kTabHeight, bounds().size.width, bounds().size.height - kTabHeight);
    // shared_from_this needs the view to be owned by a shared_ptr already, so buildUI cannot be
    // called on a view built any other way. The handlers hold it weakly, since the view owns the
    // buttons and a strong capture would form a cycle.
    std::weak_ptr<UTSlideSwitchView> weak = std::static_pointer_cast<UTSlideSwitchView>(shared_from_this());
    for (size_t index = 0; index < screens.size(); ++index) {
        auto button =
            std::make_shared<UIButton>(CGRectMake(width * static_cast<CGFloat>(index), 0, width, kTabHeight));
        button->setTitle(screens[index]->title(), UIControlStateNormal);
        button->setTitleColor(tabItemNormalColor, UIControlStateNormal);
        button->setTitleColor(tabItemSelectedColor, UIControlStateSelected);
        button->addTarget(
            nullptr,
            [weak, index](const auto&) {
                if (auto self = weak.lock()) self->selectTab(static_cast<int>(index));
            },
            UIControlEventTouchUpInside);
        addSubview(button);
        buttons_.push_back(button);

        auto page = screens[index]->view();
        page->setFrame(pageFrame);
        addSubview(page);
        pages_.push_back(page);
    }
    // Two points high along the bottom of the button row: with kTabHeight 40 it covers y 38 to 40.
    shadowImageView_ = std::make_shared<UIImageView>(CGRectMake(0, kTabHeight - 2, width, 2));
    shadowImageView_->setImage(shadowImage);
    addSubview(shadowImageView_);
    // Without this, a rebuild while tab 0 was selected would make selectTab(0) return early,
    // leaving the new pages unhidden and the delegate untold.
    selectedIndex_ = -1;
    selectTab(0);
}

void UTSlideSwitchView::selectTab(int index) {
    // Selecting the current tab again does nothing, so the delegate hears only of changes.
    if (index < 0 || index >= static_cast<int>(buttons_.size()) || index == selectedIndex_) return;
    selectedIndex_ = index;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        bool selected = static_cast<int>(i) == index;
        buttons_[i]->setSelected(selected);
        pages_[i]->setHidden(!selected);
    }
    CGRect under = buttons_[index]->frame();
    shadowImageView_->setFrame(CGRectMake(under.origin.x, kTabHeight - 2, under.size.width, 2));
    // Comes last, so the delegate finds the index, buttons and pages already switched.
    if (auto delegate = delegate_.lock()) delegate->slideSwitchViewDidSelectTab(*this, index);
}

// Only passes the swipe on; the selected tab stays as it is.
void UTSlideSwitchView::panPastEdge(bool left) {
    auto delegate = delegate_.lock();
    if (!delegate) return;
    if (left) {
        delegate->slideSwitchViewPanLeftEdge(*this);
    } else {
        delegate->slideSwitchViewPanRightEdge(*this);
    }
}
