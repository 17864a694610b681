/*
 * Shows the last item of a stack by rebuilding the bar's item views on every layout pass. Changing
 * the stack, or the top item reporting a change, only asks for layout; layoutSubviews then removes
 * the views placed last time and places new ones. Taps on the back button go to the action given
 * by the bar's owner, and the bar does not change its own items.
 */
#include "Platform/UIKit/UINavigationBar.h"

#include "Platform/UIKit/BarButtonView.h"

namespace {
constexpr CGFloat kItemMargin = 8;
}  // namespace

UINavigationBar::Appearance& UINavigationBar::appearance() {
    static Appearance shared;
    return shared;
}

UINavigationBar::UINavigationBar() {
    // The shared settings are copied once, here, so later changes to them reach only bars created
    // afterwards.
    const Appearance& a = appearance();
    if (a.tintColor) setTintColor(a.tintColor);
    barTintColor_ = a.barTintColor;
    if (a.alpha) setAlpha(*a.alpha);
    backgroundImage_ = a.backgroundImage;
    if (a.titleTextAttributes) titleTextAttributes_ = *a.titleTextAttributes;
    if (a.translucent) translucent_ = *a.translucent;
}

void UINavigationBar::setItems(std::vector<UINavigationItemPtr> items) {
    // The old items may live on elsewhere, so they are detached before the list is replaced;
    // otherwise a covered or removed item would still ask this bar for layout.
    for (const auto& item : items_) item->setChangeHandler(nullptr);
    items_ = std::move(items);
    if (auto top = topItem()) {
        UIView* self = this;
        std::weak_ptr<Object> weak = weak_from_this();
        // The item can outlive the bar, so the raw pointer is used only while the weak one shows
        // that the bar still exists.
        top->setChangeHandler([self, weak] {
            if (!weak.expired()) self->setNeedsLayout();
        });
    }
    setNeedsLayout();
}

UINavigationItemPtr UINavigationBar::topItem() const {
    return items_.empty() ? nullptr : items_.back();
}

UINavigationItemPtr UINavigationBar::backItem() const {
    // The size check comes first because size() - 2 is unsigned and would wrap round for fewer
    // than two items.
    return items_.size() < 2 ? nullptr : items_[items_.size() - 2];
}

std::string UINavigationBar::backButtonTitle() const {
    auto back = backItem();
    if (!back) return {};
    // A back button item set on the item below decides the title even when its own title is empty.
    if (auto item = back->backBarButtonItem()) return item->title();
    if (!back->title().empty()) return back->title();
    return "Back";
}

void UINavigationBar::setTranslucent(bool translucent) {
    if (translucent_ == translucent) return;
    // Stored before the handler runs, so a handler that asks isTranslucent() gets the new value.
    translucent_ = translucent;
    if (translucencyChanged_) translucencyChanged_();
}

UIImagePtr UINavigationBar::backgroundImageForBarMetrics(UIBarMetrics metrics) const {
    return metrics == UIBarMetrics::Default ? backgroundImage_ : compactBackgroundImage_;
}

void UINavigationBar::setBackgroundImage(UIImagePtr image, UIBarMetrics metrics) {
    (metrics == UIBarMetrics::Default ? backgroundImage_ : compactBackgroundImage_) = std::move(image);
}

// A custom view is the same instance at each layout, while a plain item gets a new button, sized
// here because placing it reads its frame.
std::shared_ptr<UIView> UINavigationBar::viewForItem(const UIBarButtonItemPtr& item) {
    if (item->customView()) return item->customView();
    auto view = std::make_shared<BarButtonView>(BarButtonView::Kind::Item, item, item->title());
    view->sizeToFit();
    return view;
}

void UINavigationBar::placeItemViews() {
    for (const auto& view : itemViews_) {
        // A custom view may have been moved to another parent since the last layout; it must not
        // be pulled out of there.
        if (view->superview().get() == this) view->removeFromSuperview();
    }
    itemViews_.clear();
    auto top = topItem();
    if (!top) return;
    CGFloat width = bounds().size.width;
    auto place = [&](const std::shared_ptr<UIView>& view, CGFloat x) {
        CGRect f = view->frame();
        // Keeps the view's size and centres it on the fixed bar height: a view 30 points high gets
        // y = (44 - 30) / 2 = 7.
        view->setFrame(CGRectMake(x, (kHeight - f.size.height) / 2, f.size.width, f.size.height));
        addSubview(view);
        itemViews_.push_back(view);
    };

    // A left item takes the place of the back button, so the two never show together.
    if (auto left = top->leftBarButtonItem()) {
        place(viewForItem(left), kItemMargin);
    } else if (backItem() && !top->hidesBackButton()) {
        auto back = std::make_shared<BarButtonView>(BarButtonView::Kind::Back,
                                                    backItem()->backBarButtonItem(), backButtonTitle());
        std::weak_ptr<Object> weak = weak_from_this();
        // The bar holds this button in itemViews_, so a strong capture would form a cycle and keep
        // both alive. Locking also keeps the bar alive while the action runs, and backAction_ is
        // read at the tap, so one set after layout still works.
        back->setOnTap([weak] {
            auto self = std::static_pointer_cast<UINavigationBar>(weak.lock());
            if (self && self->backAction_) self->backAction_();
        });
        back->sizeToFit();
        place(back, kItemMargin);
    }
    if (auto right = top->rightBarButtonItem()) {
        auto view = viewForItem(right);
        // In a bar 320 points wide, a button 50 wide starts at 320 - 8 - 50 = 262.
        place(view, width - kItemMargin - view->frame().size.width);
    }
    if (auto titleView = top->titleView()) {
        CGSize size = titleView->frame().size;
        titleView->setFrame(
            CGRectMake((width - size.width) / 2, (kHeight - size.height) / 2, size.width, size.height));
        addSubview(titleView);
        itemViews_.push_back(titleView);
    }
}

void UINavigationBar::layoutSubviews() {
    placeItemViews();
}

void UINavigationBar::describe(ScreenDescription& description) const {
    auto top = topItem();
    // The title is named only when it is what the bar shows: a title view takes its place, and an
    // empty title adds nothing.
    if (top && !top->titleView() && !top->title().empty()) {
        description.addLine("navigation bar " + quotedForDescription(top->title()));
    } else {
        description.addLine("navigation bar");
    }
}
