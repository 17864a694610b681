#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/UIKit/ReusableCells.h"
#include "Platform/UIKit/UICollectionViewCell.h"
#include "Platform/UIKit/UICollectionViewLayout.h"
#include "Platform/UIKit/UIScrollView.h"

class UICollectionView;

enum UICollectionViewScrollPosition : unsigned {
    UICollectionViewScrollPositionNone = 0,
    UICollectionViewScrollPositionTop = 1u << 0,
    UICollectionViewScrollPositionCenteredVertically = 1u << 1,
    UICollectionViewScrollPositionBottom = 1u << 2,
    UICollectionViewScrollPositionLeft = 1u << 3,
    UICollectionViewScrollPositionCenteredHorizontally = 1u << 4,
    UICollectionViewScrollPositionRight = 1u << 5,
};

// Where a collection view's items come from; the first two operations are required.
// `collectionView:numberOfItemsInSection:` is collectionViewNumberOfItemsInSection(...).
class UICollectionViewDataSource {
public:
    virtual ~UICollectionViewDataSource() = default;

    virtual int collectionViewNumberOfItemsInSection(UICollectionView& collectionView, int section) = 0;
    virtual std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(
        UICollectionView& collectionView, const NSIndexPath& indexPath) = 0;
    virtual int numberOfSectionsInCollectionView(UICollectionView& collectionView) {
        (void)collectionView;
        return 1;
    }
};

// What a collection view tells and asks its delegate, besides the scroll view's questions.
class UICollectionViewDelegate : public virtual UIScrollViewDelegate {
public:
    virtual bool collectionViewShouldSelectItemAtIndexPath(UICollectionView& collectionView,
                                                           const NSIndexPath& indexPath) {
        (void)collectionView, (void)indexPath;
        return true;
    }
    virtual void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                        const NSIndexPath& indexPath) {
        (void)collectionView, (void)indexPath;
    }
    virtual bool collectionViewShouldDeselectItemAtIndexPath(UICollectionView& collectionView,
                                                             const NSIndexPath& indexPath) {
        (void)collectionView, (void)indexPath;
        return true;
    }
    virtual void collectionViewDidDeselectItemAtIndexPath(UICollectionView& collectionView,
                                                          const NSIndexPath& indexPath) {
        (void)collectionView, (void)indexPath;
    }
    virtual void collectionViewWillDisplayCell(UICollectionView& collectionView, UICollectionViewCell& cell,
                                               const NSIndexPath& indexPath) {
        (void)collectionView, (void)cell, (void)indexPath;
    }
    virtual void collectionViewDidEndDisplayingCell(UICollectionView& collectionView,
                                                    UICollectionViewCell& cell,
                                                    const NSIndexPath& indexPath) {
        (void)collectionView, (void)cell, (void)indexPath;
    }
};

// A grid of items placed by a layout. Like a table it loads on the next layout pass (or when
// asked about its items): the number of sections, the items of each section, the layout's
// preparation, then a cell for each item in view followed by willDisplay. Cells leaving the
// view are let go, and a dequeued cell is always made afresh (ReusableCells.h). A person's tap
// selects an item (tapItemAtIndexPath); drags are the scroll view's.
class UICollectionView : public UIScrollView {
public:
    using CellFactory = std::function<std::shared_ptr<UICollectionViewCell>()>;

    UICollectionView(CGRect frame, std::shared_ptr<UICollectionViewLayout> layout);
    ~UICollectionView() override;

    const std::shared_ptr<UICollectionViewLayout>& collectionViewLayout() const { return layout_; }
    void setCollectionViewLayout(std::shared_ptr<UICollectionViewLayout> layout, bool animated = false);

    std::shared_ptr<UICollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<UICollectionViewDataSource> dataSource);
    std::shared_ptr<UICollectionViewDelegate> delegate() const { return delegate_.lock(); }
    // Also the scroll view's delegate.
    void setDelegate(std::weak_ptr<UICollectionViewDelegate> delegate);

    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }
    const std::shared_ptr<UIView>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<UIView> view);

    void registerCellFactory(const std::string& reuseIdentifier, CellFactory factory);
    template <class Cell>
    void registerClass(const std::string& reuseIdentifier) {
        registerCellFactory(reuseIdentifier, [] { return std::make_shared<Cell>(CGRectZero); });
    }
    // Made now by the identifier's factory. Never none: an identifier that was never registered is
    // logged and answered with a plain cell.
    std::shared_ptr<UICollectionViewCell> dequeueReusableCellWithReuseIdentifier(
        const std::string& reuseIdentifier, const NSIndexPath& indexPath);

    void reloadData();
    // The items' cells are asked for again.
    void reloadItemsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths);
    void reloadSections(const std::set<int>& sections);

    int numberOfSections();
    int numberOfItemsInSection(int section);
    std::optional<UICollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        const NSIndexPath& indexPath);
    std::optional<NSIndexPath> indexPathForItemAtPoint(CGPoint point);
    std::optional<NSIndexPath> indexPathForCell(const UICollectionViewCell& cell);
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(const NSIndexPath& indexPath);
    std::vector<std::shared_ptr<UICollectionViewCell>> visibleCells();
    std::vector<NSIndexPath> indexPathsForVisibleItems();

    std::vector<NSIndexPath> indexPathsForSelectedItems() const {
        return {selected_.begin(), selected_.end()};
    }
    // From code: no delegate calls.
    void selectItemAtIndexPath(const std::optional<NSIndexPath>& indexPath, bool animated,
                               UICollectionViewScrollPosition scrollPosition);
    void deselectItemAtIndexPath(const NSIndexPath& indexPath, bool animated);
    void scrollToItemAtIndexPath(const NSIndexPath& indexPath, UICollectionViewScrollPosition position,
                                 bool animated);

    // A person's tap: shouldSelect, then (single selection) the previous item deselected, then
    // didSelect; in multiple selection a tap on a selected item deselects it.
    bool tapItemAtIndexPath(const NSIndexPath& indexPath);

    void layoutSubviews() override;
    void describe(ScreenDescription& description) const override;
    std::vector<std::shared_ptr<UIView>> subviewsForDescription() const override;

    std::string className() const override { return "UICollectionView"; }

private:
    friend class UICollectionViewCell;

    void reloadIfNeeded();
    void prepareIfNeeded();
    void tile();
    void letGo(const std::shared_ptr<UICollectionViewCell>& cell);
    void discardCells();
    bool isValid(const NSIndexPath& indexPath) const;
    void cellTapped(UICollectionViewCell& cell);

    std::shared_ptr<UICollectionViewLayout> layout_;
    std::weak_ptr<UICollectionViewDataSource> dataSource_;
    std::weak_ptr<UICollectionViewDelegate> delegate_;
    bool allowsSelection_ = true;
    bool allowsMultipleSelection_ = false;
    std::shared_ptr<UIView> backgroundView_;

    bool needsReload_ = true;
    bool needsPrepare_ = true;
    bool tiling_ = false;
    std::vector<int> itemCounts_;
    ShownCells<UICollectionViewCell> shownCells_;
    std::map<std::string, CellFactory> factories_;
    std::set<NSIndexPath> selected_;

    friend class UICollectionViewLayout;
};

using UICollectionViewPtr = std::shared_ptr<UICollectionView>;
