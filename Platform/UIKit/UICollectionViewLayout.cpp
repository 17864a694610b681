/*
 * Answers queries for a layout that places nothing itself. The rectangle search asks for each
 * item's attributes in turn, so a subclass that supplies just the per-item answer gets a working
 * search, while the base finds nothing.
 */
#include "Platform/UIKit/UICollectionViewLayout.h"

#include "Platform/UIKit/UICollectionView.h"

std::vector<UICollectionViewLayoutAttributes> UICollectionViewLayout::layoutAttributesForElementsInRect(
    CGRect rect) const {
    std::vector<UICollectionViewLayoutAttributes> found;
    if (!collectionView_) return found;
    // One count per section, so the index is the section number.
    const auto& counts = collectionView_->itemCounts_;
    for (int s = 0; s < static_cast<int>(counts.size()); ++s) {
        for (int i = 0; i < counts[static_cast<size_t>(s)]; ++i) {
            auto attributes = layoutAttributesForItemAtIndexPath({s, i});
            // Items come out in section, then item order; one without attributes is skipped.
            if (attributes && CGRectIntersectsRect(attributes->frame, rect)) found.push_back(*attributes);
        }
    }
    return found;
}

std::optional<UICollectionViewLayoutAttributes> UICollectionViewLayout::layoutAttributesForItemAtIndexPath(
    const NSIndexPath& indexPath) const {
    (void)indexPath;
    return std::nullopt;
}

bool UICollectionViewLayout::shouldInvalidateLayoutForBoundsChange(CGRect newBounds) const {
    (void)newBounds;
    return false;
}

void UICollectionViewLayout::invalidateLayout() {
    if (!collectionView_) return;
    collectionView_->needsPrepare_ = true;
    collectionView_->setNeedsLayout();
}
