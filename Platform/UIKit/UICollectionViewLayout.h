#pragma once

#include <optional>
#include <vector>

#include "Platform/Foundation/Object.h"
#include "Platform/UIKit/Geometry.h"
#include "Platform/UIKit/NSIndexPath.h"

class UICollectionView;

// Where one item of a collection view goes.
struct UICollectionViewLayoutAttributes {
    NSIndexPath indexPath;
    CGRect frame;
    bool hidden = false;
    CGFloat alpha = 1;
    int zIndex = 0;
};

// Places a collection view's items. The collection view calls prepareLayout before it asks
// for positions after a reload or an invalidation; subclasses override the positions and the
// content size. By default the items in a rectangle are found by asking each item's attributes.
class UICollectionViewLayout : public Object {
public:
    // The collection view this layout serves, while it serves one.
    UICollectionView* collectionView() const { return collectionView_; }

    virtual void prepareLayout() {}
    virtual CGSize collectionViewContentSize() const { return CGSizeZero; }
    virtual std::vector<UICollectionViewLayoutAttributes> layoutAttributesForElementsInRect(
        CGRect rect) const;
    virtual std::optional<UICollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        const NSIndexPath& indexPath) const;
    // Whether a change of the collection view's bounds (a scroll or a resize) needs a new layout.
    virtual bool shouldInvalidateLayoutForBoundsChange(CGRect newBounds) const;
    // The collection view prepares the layout again before it next lays out.
    void invalidateLayout();

    std::string className() const override { return "UICollectionViewLayout"; }

private:
    friend class UICollectionView;
    UICollectionView* collectionView_ = nullptr;
};
