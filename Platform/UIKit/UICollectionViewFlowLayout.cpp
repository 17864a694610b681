/*
 * Arranges items in lines, as words wrap in a text, and stacks the lines in the direction of
 * scrolling. prepareLayout() does all the measuring and stores a frame for each item and the
 * content size; the later questions only read those frames. Measures come from the collection
 * view's delegate if it answers flow layout questions, and otherwise from this layout's own
 * properties.
 */
#include "Platform/UIKit/UICollectionViewFlowLayout.h"

#include <algorithm>

#include "Platform/UIKit/DefaultDelegate.h"

namespace {

// Widths found by division, such as a third of a line, can add up to a hair more than the line.
// This slack keeps the last item from wrapping because of it.
constexpr CGFloat kTolerance = 1e-9;

UICollectionViewFlowLayout& flow(UICollectionViewLayout& layout) {
    // The cast is unchecked, so the layout passed must be a flow layout; prepareLayout() passes
    // itself.
    return static_cast<UICollectionViewFlowLayout&>(layout);
}

}  // namespace

// These four defaults serve delegates that do not override them, by handing back the layout's own
// property.
CGSize UICollectionViewDelegateFlowLayout::collectionViewLayoutSizeForItemAtIndexPath(
    UICollectionView&, UICollectionViewLayout& layout, const NSIndexPath&) {
    return flow(layout).itemSize();
}

UIEdgeInsets UICollectionViewDelegateFlowLayout::collectionViewLayoutInsetForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout& layout, int) {
    return flow(layout).sectionInset();
}

CGFloat UICollectionViewDelegateFlowLayout::collectionViewLayoutMinimumLineSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout& layout, int) {
    return flow(layout).minimumLineSpacing();
}

CGFloat UICollectionViewDelegateFlowLayout::collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout& layout, int) {
    return flow(layout).minimumInteritemSpacing();
}

void UICollectionViewFlowLayout::setItemSize(CGSize size) {
    itemSize_ = size;
    // The stored frames were worked out from the old value, here and in the other setters.
    invalidateLayout();
}

void UICollectionViewFlowLayout::setMinimumLineSpacing(CGFloat spacing) {
    minimumLineSpacing_ = spacing;
    invalidateLayout();
}

void UICollectionViewFlowLayout::setMinimumInteritemSpacing(CGFloat spacing) {
    minimumInteritemSpacing_ = spacing;
    invalidateLayout();
}

void UICollectionViewFlowLayout::setSectionInset(UIEdgeInsets inset) {
    sectionInset_ = inset;
    invalidateLayout();
}

void UICollectionViewFlowLayout::setScrollDirection(UICollectionViewScrollDirection direction) {
    scrollDirection_ = direction;
    invalidateLayout();
}

void UICollectionViewFlowLayout::prepareLayout() {
    // Cleared before the view is looked for, so a layout without a collection view has no items
    // and no size.
    frames_.clear();
    contentSize_ = CGSizeZero;
    UICollectionView* view = collectionView();
    if (!view) return;
    CGSize size = view->bounds().size;
    preparedForSize_ = size;
    // The delegate may be of a kind that knows no flow layout questions; the cast then gives null
    // and the defaults answer.
    auto strongDelegate = std::dynamic_pointer_cast<UICollectionViewDelegateFlowLayout>(view->delegate());
    UICollectionViewDelegateFlowLayout& delegate =
        strongDelegate ? *strongDelegate : defaultDelegate<UICollectionViewDelegateFlowLayout>();
    bool vertical = scrollDirection_ == UICollectionViewScrollDirection::Vertical;
    // "Length" runs along a line, "depth" across lines, in the direction of scrolling.
    auto length = [&](CGSize s) { return vertical ? s.width : s.height; };
    auto depth = [&](CGSize s) { return vertical ? s.height : s.width; };

    // The running position in the scrolling direction, carried on from section to section.
    CGFloat along = 0;
    for (int s = 0; s < view->numberOfSections(); ++s) {
        UIEdgeInsets inset = delegate.collectionViewLayoutInsetForSectionAtIndex(*view, *this, s);
        CGFloat lineSpacing =
            delegate.collectionViewLayoutMinimumLineSpacingForSectionAtIndex(*view, *this, s);
        CGFloat itemSpacing =
            delegate.collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(*view, *this, s);
        CGFloat lineStart = vertical ? inset.left : inset.top;
        // A vertical layout 320 wide with insets of 10 on both sides has 300 for each line.
        CGFloat available = length(size) - (vertical ? inset.left + inset.right : inset.top + inset.bottom);
        along += vertical ? inset.top : inset.left;

        // Lines are gathered before any frame is set, because thickness and gaps depend on the
        // whole line.
        std::vector<std::vector<std::pair<NSIndexPath, CGSize>>> lines;
        CGFloat used = 0;
        for (int i = 0; i < view->numberOfItemsInSection(s); ++i) {
            NSIndexPath indexPath{s, i};
            CGSize item = delegate.collectionViewLayoutSizeForItemAtIndexPath(*view, *this, indexPath);
            // With 300 available, items 90 wide and spacing 10, three items use 290 and a fourth
            // would need 390, so it wraps. An item too long for any line still gets one to itself.
            if (lines.empty() || used + itemSpacing + length(item) > available + kTolerance) {
                lines.emplace_back();
                used = length(item);
            } else {
                used += itemSpacing + length(item);
            }
            lines.back().push_back({indexPath, item});
        }
        for (size_t l = 0; l < lines.size(); ++l) {
            const auto& line = lines[l];
            CGFloat thickness = 0, total = 0;
            for (const auto& [indexPath, item] : line) {
                thickness = std::max(thickness, depth(item));
                total += length(item);
            }
            // Lines before the last share out their spare room: three items of 90 in 300 get gaps
            // of (300 - 270) / 2 = 15. The last line keeps the plain spacing, and a lone item
            // stays at the line's start, which also avoids dividing by zero.
            bool spread = line.size() > 1 && l + 1 < lines.size();
            CGFloat gap = spread ? (available - total) / static_cast<CGFloat>(line.size() - 1) : itemSpacing;
            CGFloat position = lineStart;
            for (const auto& [indexPath, item] : line) {
                // Shallower items are centred in their line: one 30 deep in a line of 50 starts 10
                // further in.
                CGFloat across = along + (thickness - depth(item)) / 2;
                frames_[indexPath] = vertical ? CGRectMake(position, across, item.width, item.height)
                                              : CGRectMake(across, position, item.width, item.height);
                position += length(item) + gap;
            }
            along += thickness;
            // Spacing goes between lines only, so an empty section adds just its insets.
            if (l + 1 < lines.size()) along += lineSpacing;
        }
        along += vertical ? inset.bottom : inset.right;
    }
    // Across the scrolling direction the content is as large as the view.
    contentSize_ = vertical ? CGSizeMake(size.width, along) : CGSizeMake(along, size.height);
}

std::vector<UICollectionViewLayoutAttributes> UICollectionViewFlowLayout::layoutAttributesForElementsInRect(
    CGRect rect) const {
    // Through the per-item question, so that a subclass that moves items moves them here too.
    std::vector<UICollectionViewLayoutAttributes> found;
    for (const auto& [indexPath, frame] : frames_) {
        auto attributes = layoutAttributesForItemAtIndexPath(indexPath);
        // Tested with the answered frame, not the stored one, and an item with no answer is left
        // out.
        if (attributes && CGRectIntersectsRect(attributes->frame, rect)) found.push_back(*attributes);
    }
    return found;
}

std::optional<UICollectionViewLayoutAttributes>
UICollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(const NSIndexPath& indexPath) const {
    auto it = frames_.find(indexPath);
    if (it == frames_.end()) return std::nullopt;
    return UICollectionViewLayoutAttributes{indexPath, it->second};
}

bool UICollectionViewFlowLayout::shouldInvalidateLayoutForBoundsChange(CGRect newBounds) const {
    // Wrapping depends on the size alone, so scrolling keeps the frames and a resize, such as 320
    // by 480 to 480 by 320, has them worked out again.
    return newBounds.size != preparedForSize_;
}
