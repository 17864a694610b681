/*
 * Keeps a row of title buttons and a row of pages in step through one selected tag,
 * userSelectedChannelID. buildUI() collects the pages from the delegate, creates a button for each
 * and reports the first selection; layoutSubviews() then places the pages. A tap and a finished
 * swipe both go through selectNameButton(), which moves the indicator and afterwards informs the
 * delegate. isRootScroll tells the two apart, so that pages already moved by a swipe are not moved
 * again.
 */
#include "Views/UTSlideSwitchView.h"

#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UIScreen.h"

namespace {

constexpr CGFloat kTitleRowHeight = 50;
// Serves as the spacing between title buttons and as the space kept beside a button that is
// scrolled into view.
constexpr CGFloat kSlideMargin = 18;
constexpr double kIndicatorSeconds = 0.1;

}  // namespace

// Hears the page row; owned by the slide switch, so it never outlives it.
class UTSlideSwitchView::PageRowDelegate : public UIScrollViewDelegate {
public:
    explicit PageRowDelegate(UTSlideSwitchView& owner) : owner_(owner) {}

    void scrollViewWillBeginDragging(UIScrollView& scrollView) override {
        // The title row shares this delegate, so its events must be filtered out by address here
        // and in the callbacks below.
        if (&scrollView == owner_.rootScrollView.get())
            owner_.userContentOffsetX = scrollView.contentOffset().x;
    }
    void scrollViewDidScroll(UIScrollView& scrollView) override {
        // True while the offset lies beyond where the drag began: a drag from 375 to 400 gives
        // true, one back to 350 gives false.
        if (&scrollView == owner_.rootScrollView.get())
            owner_.isLeftScroll = owner_.userContentOffsetX < scrollView.contentOffset().x;
    }
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override {
        if (&scrollView != owner_.rootScrollView.get()) return;
        // Must be set before the selection below, whose completion reads it to leave the pages
        // where the swipe put them.
        owner_.isRootScroll = true;
        CGFloat width = owner_.bounds().size.width;
        // The fraction is dropped: at width 375, offset 750 gives index 2 and so tag 102. A zero
        // width gives index 0 instead of a division by zero.
        int index = width > 0 ? static_cast<int>(scrollView.contentOffset().x / width) : 0;
        if (auto button = owner_.titleButton(kFirstTabTag + index)) owner_.selectNameButton(button);
    }

private:
    UTSlideSwitchView& owner_;
};

UTSlideSwitchView::UTSlideSwitchView(CGRect frame)
    : UIView(frame), pageRowDelegate_(std::make_shared<PageRowDelegate>(*this)) {
    CGSize size = bounds().size;
    topScrollView = std::make_shared<UIScrollView>(CGRectMake(0, 0, size.width, kTitleRowHeight));
    topScrollView->setBackgroundColor(UIColor::clearColor());
    topScrollView->setPagingEnabled(false);
    topScrollView->setShowsHorizontalScrollIndicator(false);
    topScrollView->setShowsVerticalScrollIndicator(false);
    topScrollView->setDelegate(pageRowDelegate_);
    addSubview(topScrollView);

    userSelectedChannelID = kFirstTabTag;

    auto separator = std::make_shared<UIView>(
        CGRectMake(0, kTitleRowHeight - 1, UIScreen::mainScreen().bounds().size.width, 1));
    separator->setBackgroundColor(UIColor::colorWithWhite(0.95, 1));
    topScrollView->addSubview(separator);

    rootScrollView = std::make_shared<UIScrollView>(
        CGRectMake(0, kTitleRowHeight, size.width, size.height - kTitleRowHeight));
    rootScrollView->setDelegate(pageRowDelegate_);
    rootScrollView->setScrollEnabled(false);
    rootScrollView->setPagingEnabled(false);
    rootScrollView->setBounces(false);
    rootScrollView->setShowsHorizontalScrollIndicator(false);
    rootScrollView->setShowsVerticalScrollIndicator(false);
    rootScrollView->setUserInteractionEnabled(true);
    // The recognizer's view is the page row and its superview is this view, so the handler needs
    // no captured pointer but depends on that nesting.
    rootScrollView->panGestureRecognizer()->addTarget(
        nullptr, [](const std::shared_ptr<UIGestureRecognizer>& recognizer) {
            auto pan = std::static_pointer_cast<UIPanGestureRecognizer>(recognizer);
            auto row = recognizer->view();
            auto owner = row ? std::dynamic_pointer_cast<UTSlideSwitchView>(row->superview()) : nullptr;
            if (owner) owner->panEdge(*pan);
        });
    addSubview(rootScrollView);

    userContentOffsetX = 0;
    isBuildUI = false;
}

void UTSlideSwitchView::buildUI() {
    auto delegate = slideSwitchViewDelegate.lock();
    if (!delegate) return;
    viewAcount = delegate->numberOfTab(*this);
    for (unsigned i = 0; i < viewAcount; ++i) {
        auto page = delegate->slideSwitchViewViewOfTab(*this, i);
        // A null page gets no button and no place in the row. Tags and page positions count the
        // entries of viewArray, which can be fewer than viewAcount.
        if (!page) continue;
        viewArray.push_back(page);
        rootScrollView->addSubview(page->view());
    }
    // Needs viewArray filled, because the number of buttons, their widths and their titles come
    // from it.
    createTopButtons();
    // Reported directly, since the initial button is marked selected without passing through
    // selectNameButton().
    delegate->slideSwitchViewDidSelectTab(*this, static_cast<unsigned>(userSelectedChannelID - kFirstTabTag));
    // Until this flag is set, layoutSubviews() leaves the pages unplaced; the layout requested
    // next gives them their frames.
    isBuildUI = true;
    setNeedsLayout();
}

void UTSlideSwitchView::layoutSubviews() {
    UIView::layoutSubviews();
    CGSize size = bounds().size;
    // Both rows stretch with the view.
    topScrollView->setFrame(CGRectMake(0, 0, size.width, kTitleRowHeight));
    rootScrollView->setFrame(CGRectMake(0, kTitleRowHeight, size.width, size.height - kTitleRowHeight));
    if (!isBuildUI) return;
    CGSize page = rootScrollView->bounds().size;
    // Three pages at width 375 make 1125 points of content; the zero height leaves nothing to
    // scroll vertically.
    rootScrollView->setContentSize({size.width * viewArray.size(), 0});
    for (size_t i = 0; i < viewArray.size(); ++i) {
        viewArray[i]->view()->setFrame(CGRectMake(i * page.width, 0, page.width, page.height));
    }
    int selected = userSelectedChannelID - kFirstTabTag;
    // Realigns the selected page after a size change: tag 102 sits at offset 750 for width 375 and
    // at 1334 for width 667. It jumps without animation.
    rootScrollView->setContentOffset({selected * size.width, 0}, false);
    if (auto button = titleButton(userSelectedChannelID)) adjustScrollViewContentX(button);
}

void UTSlideSwitchView::createTopButtons() {
    shadowImageView = std::make_shared<UIImageView>();
    shadowImageView->setImage(shadowImage);
    // Added before the buttons so that it is drawn behind them.
    topScrollView->addSubview(shadowImageView);

    const size_t n = viewArray.size();
    // Also keeps the division by n below from dividing by zero.
    if (n == 0) return;
    const CGFloat screenWidth = UIScreen::mainScreen().bounds().size.width;
    // Three tabs on a 375-point screen and view are 125 - 36 = 89 wide with gaps of (375 - 267) /
    // 4 = 27, giving x = 27, 143 and 259. Other counts start at 18 and step by width + 18.
    const CGFloat width = screenWidth / n - 2 * kSlideMargin;
    const CGFloat threeTabGap = (bounds().size.width - 3 * width) / 4;
    for (size_t i = 0; i < n; ++i) {
        CGFloat x =
            n == 3 ? threeTabGap + i * (width + threeTabGap) : kSlideMargin + i * (width + kSlideMargin);
        auto button = std::make_shared<UIButton>(CGRectMake(x, 0, width, kTitleRowHeight));
        button->setTag(kFirstTabTag + static_cast<int>(i));
        const auto& page = viewArray[i];
        button->setTitle(page->title(), UIControlStateNormal);
        button->setTitle(page->title(), UIControlStateSelected);
        // The page stores the observer, so a strong pointer here would let the page keep the
        // button alive. Both states are updated so that a later title shows whether or not the tab
        // is selected.
        std::weak_ptr<UIButton> weakButton = button;
        page->addTitleObserver([weakButton](const std::string& title) {
            if (auto b = weakButton.lock()) {
                b->setTitle(title, UIControlStateNormal);
                b->setTitle(title, UIControlStateSelected);
            }
        });
        button->titleLabel()->setFont(UIFont::systemFontOfSize(18));
        button->setTitleColor(tabItemNormalColor, UIControlStateNormal);
        button->setTitleColor(tabItemSelectedColor, UIControlStateSelected);
        button->setBackgroundImage(tabItemNormalBackgroundImage, UIControlStateNormal);
        button->setBackgroundImage(tabItemSelectedBackgroundImage, UIControlStateSelected);
        button->addTarget(
            nullptr,
            [](const std::shared_ptr<UIControl>& sender) {
                // Two steps up from the button: the title row, then this view.
                auto row = sender->superview();
                auto owner = row ? std::dynamic_pointer_cast<UTSlideSwitchView>(row->superview()) : nullptr;
                if (owner) owner->selectNameButton(std::static_pointer_cast<UIButton>(sender));
            },
            UIControlEventTouchUpInside);
        // Sets the starting state without animation; selectNameButton() could not do it later, as
        // it returns early for a selected button.
        if (button->tag() == userSelectedChannelID) {
            button->setSelected(true);
            shadowImageView->setFrame(CGRectMake(x, 0, width, kTitleRowHeight));
        }
        topScrollView->addSubview(button);
    }
    topScrollView->setContentSize({kSlideMargin + n * (width + kSlideMargin), kTitleRowHeight});
}

// Scrolls the title row just far enough to show the button with its margin. In a view 375 wide, a
// 100-wide button at x = 300 exceeds 375 - 118 = 257, so the offset becomes 43 and the button ends
// 18 points before the right edge. At x = 118 with offset 150 it lies past the left edge, so the
// offset becomes 100.
void UTSlideSwitchView::adjustScrollViewContentX(const std::shared_ptr<UIButton>& button) {
    CGFloat x = button->frame().origin.x;
    CGFloat width = button->frame().size.width;
    CGFloat viewWidth = bounds().size.width;
    if (x - topScrollView->contentOffset().x > viewWidth - (width + kSlideMargin)) {
        topScrollView->setContentOffset(
            {x - (topScrollView->bounds().size.width - (width + kSlideMargin)), 0}, true);
    }
    if (x - topScrollView->contentOffset().x < kSlideMargin) {
        topScrollView->setContentOffset({x - kSlideMargin, 0}, true);
    }
}

void UTSlideSwitchView::selectNameButton(const std::shared_ptr<UIButton>& button) {
    adjustScrollViewContentX(button);
    if (button->tag() != userSelectedChannelID) {
        // The old button has to be looked up before the tag is overwritten.
        if (auto previous = titleButton(userSelectedChannelID)) previous->setSelected(false);
        userSelectedChannelID = button->tag();
    }
    // Tapping the current tab ends here, with no animation and no call to the delegate.
    if (button->isSelected()) return;
    button->setSelected(true);
    CGRect target = CGRectMake(button->frame().origin.x, 0, button->frame().size.width, kTitleRowHeight);
    // The completion runs after the animation, when the view may be gone, so it holds a weak
    // pointer. shared_from_this() requires the view to be owned by a shared_ptr.
    std::weak_ptr<UTSlideSwitchView> weak = std::static_pointer_cast<UTSlideSwitchView>(shared_from_this());
    int index = button->tag() - kFirstTabTag;
    UIView::animateWithDuration(
        kIndicatorSeconds, [this, target] { shadowImageView->setFrame(target); },
        [weak, index](bool) {
            auto self = weak.lock();
            if (!self) return;
            if (!self->isRootScroll) {
                self->rootScrollView->setContentOffset({index * self->bounds().size.width, 0}, true);
            }
            // Cleared after either kind of selection, so that the next tap moves the pages again.
            self->isRootScroll = false;
            if (auto delegate = self->slideSwitchViewDelegate.lock()) {
                delegate->slideSwitchViewDidSelectTab(*self, static_cast<unsigned>(index));
            }
        });
}

// Forwards a pan only at the ends of the page row. With three 375-wide pages, offset 0 is the left
// edge and 1125 - 375 = 750 the right; with a single page both conditions hold and the left edge
// wins.
void UTSlideSwitchView::panEdge(UIPanGestureRecognizer& pan) {
    auto delegate = slideSwitchViewDelegate.lock();
    if (!delegate) return;
    CGFloat offset = rootScrollView->contentOffset().x;
    if (offset <= 0) {
        delegate->slideSwitchViewPanLeftEdge(*this, pan);
    } else if (offset >= rootScrollView->contentSize().width - rootScrollView->bounds().size.width) {
        delegate->slideSwitchViewPanRightEdge(*this, pan);
    }
}

std::shared_ptr<UIButton> UTSlideSwitchView::titleButton(int tag) const {
    // Tags start at 100, which keeps the separator and indicator, left at the default tag 0, from
    // matching. The result is null when no button has the tag, so callers check it.
    return std::dynamic_pointer_cast<UIButton>(topScrollView->viewWithTag(tag));
}
