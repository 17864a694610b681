#pragma once

#include <map>
#include <vector>

#include "Platform/UIKit/UICollectionView.h"
#include "Platform/UIKit/UICollectionViewLayout.h"

enum class UICollectionViewScrollDirection { Vertical, Horizontal };

class UICollectionViewFlowLayout;

// The flow layout's questions to the collection view's delegate, section by section or item by
// item; the defaults are the layout's own values. `collectionView:layout:sizeForItemAtIndexPath:`
// is collectionViewLayoutSizeForItemAtIndexPath(collectionView, layout, indexPath).
class UICollectionViewDelegateFlowLayout : public virtual UICollectionViewDelegate {
public:
    virtual CGSize collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& collectionView,
                                                              UICollectionViewLayout& layout,
                                                              const NSIndexPath& indexPath);
    virtual UIEdgeInsets collectionViewLayoutInsetForSectionAtIndex(UICollectionView& collectionView,
                                                                    UICollectionViewLayout& layout,
                                                                    int section);
    virtual CGFloat collectionViewLayoutMinimumLineSpacingForSectionAtIndex(UICollectionView& collectionView,
                                                                            UICollectionViewLayout& layout,
                                                                            int section);
    virtual CGFloat collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
        UICollectionView& collectionView, UICollectionViewLayout& layout, int section);
};

// Items in lines: rows that wrap downwards when scrolling vertically, columns that wrap to the
// right when scrolling horizontally. Within a section, after its inset, each line holds as many
// items as fit with the minimum inter-item spacing; lines are the minimum line spacing apart.
// A line of several items, except the last line of its section, spreads them to fill the line;
// other lines keep the minimum spacing from the leading edge. Items are centred across their line.
class UICollectionViewFlowLayout : public UICollectionViewLayout {
public:
    CGSize itemSize() const { return itemSize_; }
    void setItemSize(CGSize size);
    CGFloat minimumLineSpacing() const { return minimumLineSpacing_; }
    void setMinimumLineSpacing(CGFloat spacing);
    CGFloat minimumInteritemSpacing() const { return minimumInteritemSpacing_; }
    void setMinimumInteritemSpacing(CGFloat spacing);
    UIEdgeInsets sectionInset() const { return sectionInset_; }
    void setSectionInset(UIEdgeInsets inset);
    UICollectionViewScrollDirection scrollDirection() const { return scrollDirection_; }
    void setScrollDirection(UICollectionViewScrollDirection direction);

    void prepareLayout() override;
    CGSize collectionViewContentSize() const override { return contentSize_; }
    std::vector<UICollectionViewLayoutAttributes> layoutAttributesForElementsInRect(
        CGRect rect) const override;
    std::optional<UICollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        const NSIndexPath& indexPath) const override;
    bool shouldInvalidateLayoutForBoundsChange(CGRect newBounds) const override;

    std::string className() const override { return "UICollectionViewFlowLayout"; }

private:
    CGSize itemSize_{50, 50};
    CGFloat minimumLineSpacing_ = 10;
    CGFloat minimumInteritemSpacing_ = 10;
    UIEdgeInsets sectionInset_;
    UICollectionViewScrollDirection scrollDirection_ = UICollectionViewScrollDirection::Vertical;
    std::map<NSIndexPath, CGRect> frames_;
    CGSize contentSize_;
    CGSize preparedForSize_;
};
