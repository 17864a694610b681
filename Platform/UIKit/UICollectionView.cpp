/*
 * Shows a data source's items as cells inside a scroll view, at the frames a layout works out.
 * Changes mostly just raise a flag and ask for a layout pass, which then reads the item counts,
 * prepares the layout and places the cells, in that order because each step uses the result of the
 * one before. Questions about items first run as many of these steps as they need. Cells exist
 * only for items in view, while the selection is kept by index path, so it outlives the cells.
 */
#include "Platform/UIKit/UICollectionView.h"

#include <algorithm>

#include "Platform/Foundation/Log.h"
#include "Platform/UIKit/DefaultDelegate.h"

UICollectionView::UICollectionView(CGRect frame, std::shared_ptr<UICollectionViewLayout> layout)
    : UIScrollView(frame), layout_(std::move(layout)) {
    if (layout_) layout_->collectionView_ = this;
}

UICollectionView::~UICollectionView() {
    // The layout may have been handed to another collection view since, and its pointer to that
    // one must stay.
    if (layout_ && layout_->collectionView_ == this) layout_->collectionView_ = nullptr;
    // Cells someone else still holds no longer belong to a collection view.
    for (auto& [indexPath, cell] : shownCells_) cell->collectionView_ = nullptr;
}

void UICollectionView::setCollectionViewLayout(std::shared_ptr<UICollectionViewLayout> layout,
                                               bool animated) {
    (void)animated;
    if (layout_ && layout_->collectionView_ == this) layout_->collectionView_ = nullptr;
    layout_ = std::move(layout);
    if (layout_) layout_->collectionView_ = this;
    // The new layout has no frames for these items yet. Counts and shown cells are kept, so cells
    // still in view are moved rather than made again.
    needsPrepare_ = true;
    setNeedsLayout();
}

void UICollectionView::setDataSource(std::weak_ptr<UICollectionViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    // This only marks the data as stale, so the new data source is not called from inside the
    // setter.
    reloadData();
}

void UICollectionView::setDelegate(std::weak_ptr<UICollectionViewDelegate> delegate) {
    auto strong = delegate.lock();
    delegate_ = std::move(delegate);
    UIScrollView::setDelegate(std::weak_ptr<UIScrollViewDelegate>(strong));
    // A flow layout takes sizes and spacings from the delegate, so a new delegate can change the
    // geometry.
    needsPrepare_ = true;
    setNeedsLayout();
}

void UICollectionView::setBackgroundView(std::shared_ptr<UIView> view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    // Index 0 puts it behind the cells; tile() counts on this when it inserts new cells at index
    // 1.
    if (backgroundView_) insertSubview(backgroundView_, 0);
    setNeedsLayout();
}

void UICollectionView::registerCellFactory(const std::string& reuseIdentifier, CellFactory factory) {
    factories_[reuseIdentifier] = std::move(factory);
}

std::shared_ptr<UICollectionViewCell> UICollectionView::dequeueReusableCellWithReuseIdentifier(
    const std::string& reuseIdentifier, const NSIndexPath& indexPath) {
    // The index path serves only the log message here. The cell is tied to its item later, in
    // tile().
    auto cell = freshCell(factories_, reuseIdentifier);
    if (!cell) {
        logLine("UICollectionView: no cell registered for the identifier \"" + reuseIdentifier + "\" (item " +
                indexPath.text() + ")");
        cell = std::make_shared<UICollectionViewCell>();
    }
    cell->reuseIdentifier_ = reuseIdentifier;
    return cell;
}

// Several calls before the next layout pass cost one reload, since they raise the same flag.
void UICollectionView::reloadData() {
    needsReload_ = true;
    setNeedsLayout();
}

// Drops the shown cells of these items, so that the next tile() finds them missing and asks the
// data source again. Items out of view, and an item named twice, are skipped. The counts are not
// read again, so added or removed items need reloadData(). The selection stays and is put back on
// the new cells.
void UICollectionView::reloadItemsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths) {
    auto strongDelegate = delegate();
    for (const auto& indexPath : indexPaths) {
        auto shown = shownCells_.find(indexPath);
        if (shown == shownCells_.end()) continue;
        // This copy keeps the cell alive for the delegate call after its map entry is gone.
        auto cell = shown->second;
        shownCells_.erase(shown);
        letGo(cell);
        if (strongDelegate) strongDelegate->collectionViewDidEndDisplayingCell(*this, *cell, indexPath);
    }
    needsPrepare_ = true;
    setNeedsLayout();
}

void UICollectionView::reloadSections(const std::set<int>& sections) {
    // Collected first, because reloading erases from shownCells_ and would break a loop over it.
    std::vector<NSIndexPath> items;
    for (const auto& [indexPath, cell] : shownCells_) {
        if (sections.count(indexPath.section)) items.push_back(indexPath);
    }
    reloadItemsAtIndexPaths(items);
}

void UICollectionView::reloadIfNeeded() {
    if (!needsReload_) return;
    // Lowered before calling out, because a data source or delegate that asks for the counts comes
    // back here and would otherwise start the reload again.
    needsReload_ = false;
    discardCells();
    selected_.clear();
    itemCounts_.clear();
    needsPrepare_ = true;
    auto dataSource = this->dataSource();
    if (!dataSource) return;
    // Negative answers count as zero: item counts of 3, -1 and 2 are stored as 3, 0 and 2. Without
    // a data source there are no sections at all.
    int sections = std::max(0, dataSource->numberOfSectionsInCollectionView(*this));
    for (int s = 0; s < sections; ++s)
        itemCounts_.push_back(std::max(0, dataSource->collectionViewNumberOfItemsInSection(*this, s)));
}

void UICollectionView::prepareIfNeeded() {
    reloadIfNeeded();
    // The layout decides whether a change of bounds matters. The flow layout looks only at the
    // size, so scrolling does not prepare it again.
    if (layout_ && layout_->shouldInvalidateLayoutForBoundsChange(bounds())) needsPrepare_ = true;
    if (!needsPrepare_) return;
    // Lowered before prepareLayout(), whose questions to the delegate can lead back here.
    needsPrepare_ = false;
    if (!layout_) return;
    layout_->prepareLayout();
    setContentSize(layout_->collectionViewContentSize());
}

// Leaves shownCells_ alone; reloadItemsAtIndexPaths() and discardCells() take the entry out
// themselves.
void UICollectionView::letGo(const std::shared_ptr<UICollectionViewCell>& cell) {
    cell->removeFromSuperview();
    cell->collectionView_ = nullptr;
}

void UICollectionView::discardCells() {
    auto strongDelegate = delegate();
    // The loop runs over a map of its own, so a delegate call that leads to changes in shownCells_
    // cannot disturb it. A moved-from map has no promised contents, hence the clear().
    auto cells = std::move(shownCells_);
    shownCells_.clear();
    for (auto& [indexPath, cell] : cells) {
        letGo(cell);
        if (strongDelegate) strongDelegate->collectionViewDidEndDisplayingCell(*this, *cell, indexPath);
    }
}

// Judges by the counts last read, so callers bring those up to date first. With counts of 3 and 0,
// item 2 of section 0 is valid, but item 3 of section 0 and item 0 of section 1 are not. The
// section is tested before it is used as an index.
bool UICollectionView::isValid(const NSIndexPath& indexPath) const {
    return indexPath.section >= 0 && indexPath.section < static_cast<int>(itemCounts_.size()) &&
           indexPath.item() >= 0 && indexPath.item() < itemCounts_[static_cast<size_t>(indexPath.section)];
}

void UICollectionView::layoutSubviews() {
    prepareIfNeeded();
    tile();
}

void UICollectionView::tile() {
    // The data source and delegate may ask for visible cells during the pass, which can start
    // another layout. That inner pass stops here instead of changing shownCells_ under the outer
    // one.
    if (tiling_) return;
    // A callback may release the last outside owner of this view; this holds it until the pass
    // ends. The view must be owned by a shared_ptr.
    auto keep = shared_from_this();
    auto dataSource = this->dataSource();
    if (!dataSource) {
        discardCells();
        return;
    }
    tiling_ = true;
    // The bounds move with the scroll offset, so this is the visible part of the content, and a
    // background given this frame stays put while the items scroll.
    CGRect visible = bounds();
    if (backgroundView_) backgroundView_->setFrame(visible);
    // A layout may answer with more than was asked, so hidden, unknown and out-of-sight items are
    // dropped here.
    std::map<NSIndexPath, CGRect> wanted;
    if (layout_) {
        for (const auto& attributes : layout_->layoutAttributesForElementsInRect(visible)) {
            if (!attributes.hidden && isValid(attributes.indexPath) &&
                CGRectIntersectsRect(attributes.frame, visible))
                wanted[attributes.indexPath] = attributes.frame;
        }
    }
    auto strongDelegate = delegate();
    UICollectionViewDelegate& delegate =
        strongDelegate ? *strongDelegate : defaultDelegate<UICollectionViewDelegate>();
    // Leaving cells go before new ones are made, so didEndDisplaying calls come ahead of this
    // pass's willDisplay calls.
    removeUnwantedCells(shownCells_, wanted, [&](const auto& cell, const NSIndexPath& indexPath) {
        letGo(cell);
        delegate.collectionViewDidEndDisplayingCell(*this, *cell, indexPath);
    });
    for (const auto& [indexPath, frame] : wanted) {
        if (auto shown = shownCells_.find(indexPath); shown != shownCells_.end()) {
            // An item that stays in view keeps its cell and is only moved; neither the data source
            // nor the delegate hears of it.
            shown->second->setFrame(frame);
            continue;
        }
        auto cell = dataSource->collectionViewCellForItemAtIndexPath(*this, indexPath);
        if (!cell) {
            logLine("UICollectionView: the data source gave no cell for item " + indexPath.text());
            cell = std::make_shared<UICollectionViewCell>();
        }
        cell->collectionView_ = this;
        cell->indexPath_ = indexPath;
        cell->setFrame(frame);
        // A fresh cell knows nothing of the selection, so an item scrolled away and back gets its
        // selected look here.
        cell->setSelected(selected_.count(indexPath) > 0);
        insertSubview(cell, backgroundView_ ? 1 : 0);
        // Recorded before willDisplay, so that the item already counts as shown when the delegate
        // is called.
        shownCells_[indexPath] = cell;
        delegate.collectionViewWillDisplayCell(*this, *cell, indexPath);
    }
    tiling_ = false;
}

int UICollectionView::numberOfSections() {
    // Only the counts are refreshed, not the layout, because a layout asks for them while it
    // prepares.
    reloadIfNeeded();
    return static_cast<int>(itemCounts_.size());
}

int UICollectionView::numberOfItemsInSection(int section) {
    reloadIfNeeded();
    if (section < 0 || section >= static_cast<int>(itemCounts_.size())) return 0;
    return itemCounts_[static_cast<size_t>(section)];
}

std::optional<UICollectionViewLayoutAttributes> UICollectionView::layoutAttributesForItemAtIndexPath(
    const NSIndexPath& indexPath) {
    prepareIfNeeded();
    if (!layout_ || !isValid(indexPath)) return std::nullopt;
    return layout_->layoutAttributesForItemAtIndexPath(indexPath);
}

std::optional<NSIndexPath> UICollectionView::indexPathForItemAtPoint(CGPoint point) {
    prepareIfNeeded();
    if (!layout_) return std::nullopt;
    // The layout answers for rectangles, so a one-point square is asked about and each hit tested
    // exactly. For a point at x 10.5, an item starting at x 11 touches the square but does not
    // contain the point. Items without a cell can be found too.
    for (const auto& attributes :
         layout_->layoutAttributesForElementsInRect(CGRectMake(point.x, point.y, 1, 1))) {
        if (CGRectContainsPoint(attributes.frame, point)) return attributes.indexPath;
    }
    return std::nullopt;
}

std::optional<NSIndexPath> UICollectionView::indexPathForCell(const UICollectionViewCell& cell) {
    // Runs any pending pass first, so the answer reflects the latest data and scroll position.
    layoutIfNeeded();
    return indexPathOfShownCell(shownCells_, cell);
}

std::shared_ptr<UICollectionViewCell> UICollectionView::cellForItemAtIndexPath(const NSIndexPath& indexPath) {
    layoutIfNeeded();
    return shownCellAt(shownCells_, indexPath);
}

std::vector<std::shared_ptr<UICollectionViewCell>> UICollectionView::visibleCells() {
    layoutIfNeeded();
    return shownCellList(shownCells_);
}

std::vector<NSIndexPath> UICollectionView::indexPathsForVisibleItems() {
    layoutIfNeeded();
    return shownIndexPaths(shownCells_);
}

// No index path clears the selection. allowsSelection_ is not consulted, as it governs taps only.
void UICollectionView::selectItemAtIndexPath(const std::optional<NSIndexPath>& indexPath, bool animated,
                                             UICollectionViewScrollPosition scrollPosition) {
    reloadIfNeeded();
    if (!indexPath || !allowsMultipleSelection_) {
        // Loops over a copy, because deselecting erases from selected_. An item that is already
        // selected and asked for again is left as it is.
        for (const auto& old : std::set<NSIndexPath>(selected_)) {
            if (!indexPath || old != *indexPath) deselectItemAtIndexPath(old, animated);
        }
    }
    if (!indexPath || !isValid(*indexPath)) return;
    selected_.insert(*indexPath);
    if (auto shown = shownCells_.find(*indexPath); shown != shownCells_.end())
        shown->second->setSelected(true);
    if (scrollPosition != UICollectionViewScrollPositionNone)
        scrollToItemAtIndexPath(*indexPath, scrollPosition, animated);
}

void UICollectionView::deselectItemAtIndexPath(const NSIndexPath& indexPath, bool animated) {
    (void)animated;
    selected_.erase(indexPath);
    if (auto shown = shownCells_.find(indexPath); shown != shownCells_.end())
        shown->second->setSelected(false);
}

// Takes one horizontal and one vertical position combined; a direction without a flag keeps its
// offset. If flags for the same direction are combined, the one tested last wins.
void UICollectionView::scrollToItemAtIndexPath(const NSIndexPath& indexPath,
                                               UICollectionViewScrollPosition position, bool animated) {
    auto attributes = layoutAttributesForItemAtIndexPath(indexPath);
    if (!attributes) {
        logLine("UICollectionView: cannot scroll to item " + indexPath.text() + ", which it does not have");
        return;
    }
    CGRect frame = attributes->frame;
    CGSize size = bounds().size;
    UIEdgeInsets inset = contentInset();
    CGPoint offset = contentOffset();
    if (position & UICollectionViewScrollPositionLeft) offset.x = CGRectGetMinX(frame) - inset.left;
    if (position & UICollectionViewScrollPositionCenteredHorizontally)
        offset.x = CGRectGetMidX(frame) - size.width / 2;
    // The item's right edge lands at the inset: with a right edge at 500, a width of 320 and an
    // inset of 20, the offset is 500 - 300 = 200.
    if (position & UICollectionViewScrollPositionRight)
        offset.x = CGRectGetMaxX(frame) - (size.width - inset.right);
    if (position & UICollectionViewScrollPositionTop) offset.y = CGRectGetMinY(frame) - inset.top;
    if (position & UICollectionViewScrollPositionCenteredVertically)
        offset.y = CGRectGetMidY(frame) - size.height / 2;
    if (position & UICollectionViewScrollPositionBottom)
        offset.y = CGRectGetMaxY(frame) - (size.height - inset.bottom);
    CGPoint low = minimumContentOffset(), high = maximumContentOffset();
    // Items near the ends cannot always reach the position asked for, so the offset stops at the
    // scrolling limits.
    offset = {std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)};
    setContentOffset(offset, animated);
}

// True means the tap met a selectable item, even if the delegate then refused the change.
bool UICollectionView::tapItemAtIndexPath(const NSIndexPath& indexPath) {
    prepareIfNeeded();
    if (!isValid(indexPath) || !allowsSelection_) return false;
    auto keep = shared_from_this();
    // An item out of view is brought in first, and the layout below gives it a cell before the
    // delegate is asked.
    if (auto attributes = layoutAttributesForItemAtIndexPath(indexPath))
        scrollRectToVisible(attributes->frame, false);
    layoutIfNeeded();
    auto strongDelegate = delegate();
    UICollectionViewDelegate& delegate =
        strongDelegate ? *strongDelegate : defaultDelegate<UICollectionViewDelegate>();
    if (allowsMultipleSelection_ && selected_.count(indexPath)) {
        if (delegate.collectionViewShouldDeselectItemAtIndexPath(*this, indexPath)) {
            deselectItemAtIndexPath(indexPath, false);
            delegate.collectionViewDidDeselectItemAtIndexPath(*this, indexPath);
        }
        return true;
    }
    // Asked before anything is deselected, so a refusal leaves the old selection whole. In single
    // selection, a tap on the selected item comes this way too and is reported again.
    if (!delegate.collectionViewShouldSelectItemAtIndexPath(*this, indexPath)) return true;
    if (!allowsMultipleSelection_) {
        for (const auto& old : std::set<NSIndexPath>(selected_)) {
            if (old == indexPath) continue;
            deselectItemAtIndexPath(old, false);
            delegate.collectionViewDidDeselectItemAtIndexPath(*this, old);
        }
    }
    // Added only after the old items are out, so during their didDeselect calls this item is not
    // yet listed as selected.
    selected_.insert(indexPath);
    if (auto shown = shownCells_.find(indexPath); shown != shownCells_.end())
        shown->second->setSelected(true);
    delegate.collectionViewDidSelectItemAtIndexPath(*this, indexPath);
    return true;
}

void UICollectionView::cellTapped(UICollectionViewCell& cell) {
    if (cell.collectionView_ == this) tapItemAtIndexPath(cell.indexPath_);
}

void UICollectionView::describe(ScreenDescription& description) const {
    description.addLine("collection");
}

std::vector<std::shared_ptr<UIView>> UICollectionView::subviewsForDescription() const {
    // Row by row, left to right, as a person reads a grid.
    std::vector<std::shared_ptr<UIView>> children(subviews().begin(), subviews().end());
    // Subview order follows the order of insertion, not the grid. The stable sort keeps a
    // background view ahead of a cell with the same origin.
    std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
        CGPoint pa = a->frame().origin, pb = b->frame().origin;
        return pa.y != pb.y ? pa.y < pb.y : pa.x < pb.x;
    });
    return children;
}
