/*
 * Shows a scrolling list of sections and rows while keeping views just for the part in view.
 * loadStructure() reads counts from the data source and heights from the delegate into geometry_,
 * computePositions() turns them into offsets and a content size, and tile() compares the range in
 * view with the shown cells, headers and footers to create, move or drop views. reloadData()
 * merely raises needsReload_; the next layout or query does the loading through reloadIfNeeded(),
 * so queries call that before they read geometry_. Row and section changes gather in a batch that
 * applyUpdates() checks against fresh counts and uses to renumber cells and selection. The data
 * source and delegate are held weakly and may call back into the table, so the order of state
 * changes around those calls matters.
 */
#include "Platform/UIKit/UITableView.h"

#include <algorithm>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Log.h"
#include "Platform/UIKit/DefaultDelegate.h"
#include "Platform/UIKit/UITableViewHeaderFooterView.h"
#include "Platform/UIKit/UITableViewIndex.h"

namespace {

// Height of a header or footer in a grouped table when the delegate leaves it automatic and the
// section has no title for it. Plain tables use 0 instead.
constexpr CGFloat kGroupedEmptyHeaderHeight = 10;

// The phone's own delete button speaks the language the app is written in.
std::string systemDeleteTitle() {
    std::string region = Bundle::main().stringForInfoDictionaryKey("CFBundleDevelopmentRegion");
    // rfind with position 0 is a prefix test, so "zh" and "zh-Hans" both give the Chinese title,
    // and a region that starts otherwise gives the English one.
    return region.rfind("zh", 0) == 0 ? "删除" : "Delete";
}

// Swaps the search marker for a glyph at display time. sectionIndexTitles_ keeps the marker
// itself, because tapSectionIndex() hands the stored title back to the data source.
std::string indexTitleShown(const std::string& title) {
    return title == UITableViewIndexSearch ? "🔍" : title;
}

}  // namespace

// The answer used when a delegate does not override row heights. loadStructure() asks once for
// each row and stores the result, so a later change to the row height needs a reload to show.
CGFloat UITableViewDelegate::tableViewHeightForRowAtIndexPath(UITableView& tableView,
                                                              const NSIndexPath& indexPath) {
    (void)indexPath;
    return tableView.rowHeight();
}

UITableView::UITableView(UITableViewStyle style) : UITableView(CGRectZero, style) {}

// The starting header and footer heights depend on the style, 22 for plain and 28 for grouped.
// They apply to sections that have a title and an automatic height; resolvedHeaderHeight() decides
// that.
UITableView::UITableView(CGRect frame, UITableViewStyle style)
    : UIScrollView(frame),
      style_(style),
      sectionHeaderHeight_(style == UITableViewStyle::Plain ? 22 : 28),
      sectionFooterHeight_(style == UITableViewStyle::Plain ? 22 : 28) {
    setAlwaysBounceVertical(true);
    setBackgroundColor(style == UITableViewStyle::Plain ? UIColor::whiteColor()
                                                        : UIColor::colorWithRGB255(239, 239, 244));
}

UITableView::~UITableView() {
    // Cells someone else still holds no longer belong to a table.
    for (auto& [indexPath, cell] : shownCells_) cell->tableView_ = nullptr;
}

void UITableView::setDataSource(std::weak_ptr<UITableViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    reloadData();
}

void UITableView::setDelegate(std::weak_ptr<UITableViewDelegate> delegate) {
    // Locked before the move below empties the parameter. The base class needs its own weak
    // pointer of the scroll delegate type, built from this strong one; an expired delegate gives
    // the base an empty pointer.
    auto strong = delegate.lock();
    delegate_ = std::move(delegate);
    UIScrollView::setDelegate(std::weak_ptr<UIScrollViewDelegate>(strong));
    reloadData();
}

void UITableView::setRowHeight(CGFloat height) {
    rowHeight_ = height;
    // Row heights are copied into geometry_ while loading, so the new value has no effect on rows
    // until the structure is read again. The two setters below reload for the same reason.
    reloadData();
}

void UITableView::setSectionHeaderHeight(CGFloat height) {
    sectionHeaderHeight_ = height;
    reloadData();
}

void UITableView::setSectionFooterHeight(CGFloat height) {
    sectionFooterHeight_ = height;
    reloadData();
}

// Entering editing mode puts away an open delete button and tells the delegate. Cells in view are
// switched here; those made later take editing_ from tile().
void UITableView::setEditing(bool editing, bool animated) {
    editing_ = editing;
    if (editing) hideDeleteConfirmation(true);
    for (auto& [indexPath, cell] : shownCells_) cell->setEditing(editing, animated);
}

// The view's own frame height is what counts: computePositions() reserves that much room above the
// first section, and tile() overrides the origin and width. The old view leaves the table before
// the pointer to it is replaced.
void UITableView::setTableHeaderView(std::shared_ptr<UIView> view) {
    if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = std::move(view);
    if (tableHeaderView_) addContentView(tableHeaderView_);
    setNeedsLayout();
}

void UITableView::setTableFooterView(std::shared_ptr<UIView> view) {
    if (tableFooterView_) tableFooterView_->removeFromSuperview();
    tableFooterView_ = std::move(view);
    if (tableFooterView_) addContentView(tableFooterView_);
    setNeedsLayout();
}

void UITableView::setBackgroundView(std::shared_ptr<UIView> view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    // Index 0 puts the view behind everything else. tile() relies on this when it inserts new
    // cells at index 1 while a background view is set.
    if (backgroundView_) insertSubview(backgroundView_, 0);
    setNeedsLayout();
}

// Registering an identifier again replaces its earlier factory.
void UITableView::registerCellFactory(const std::string& reuseIdentifier, CellFactory factory) {
    factories_[reuseIdentifier] = std::move(factory);
}

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCellWithIdentifier(
    const std::string& reuseIdentifier) {
    return freshCell(factories_, reuseIdentifier, reuseIdentifier);
}

// Unlike the overload without an index path, this one does not pass on a null cell: an identifier
// that yields nothing is logged with its row and answered with a plain default cell.
std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCellWithIdentifier(
    const std::string& reuseIdentifier, const NSIndexPath& indexPath) {
    if (auto cell = dequeueReusableCellWithIdentifier(reuseIdentifier)) return cell;
    logLine("UITableView: no cell registered for the identifier \"" + reuseIdentifier + "\" (row " +
            indexPath.text() + ")");
    return std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, reuseIdentifier);
}

// Reads nothing yet. Several calls in a row cost a single load, done by the next layout or by the
// first query that goes through reloadIfNeeded().
void UITableView::reloadData() {
    needsReload_ = true;
    setNeedsLayout();
}

void UITableView::reloadIfNeeded() {
    if (!needsReload_) return;
    // Cleared before the work starts, because the data source and delegate are called during the
    // load and may query the table; with the flag still set, such a query would start the load
    // again without end.
    needsReload_ = false;
    // Comes before the cells are discarded, since the button's cell is looked up among the shown
    // ones. The delegate is not told, as the row it would hear about belongs to the old structure.
    hideDeleteConfirmation(false);
    discardVisibleContent();
    // Selected index paths refer to the old rows, so a full reload drops the selection.
    // applyUpdates() is the path that carries it over.
    selectedRows_.clear();
    loadStructure();
}

// Rebuilds geometry_ and the index titles from the data source. The new sections are collected in
// a local list and installed in one step, so a callback that queries the table meanwhile sees an
// empty table rather than a half-filled one. Without a data source the table stays empty. Offsets
// are not worked out here; computePositions() does that.
void UITableView::loadStructure() {
    geometry_.setSections({});
    sectionIndexTitles_.clear();
    sectionIndexTitlesChanged_ = true;
    auto dataSource = this->dataSource();
    if (!dataSource) return;
    auto strongDelegate = delegate();
    // strongDelegate keeps the delegate alive for the whole loop; the shared default object
    // answers when none is set, so the calls below need no null checks.
    UITableViewDelegate& delegate = strongDelegate ? *strongDelegate : defaultDelegate<UITableViewDelegate>();
    // A negative count is taken as 0, and the same goes for the row counts below.
    int count = std::max(0, dataSource->numberOfSectionsInTableView(*this));
    std::vector<TableGeometry::Section> sections;
    for (int s = 0; s < count; ++s) {
        TableGeometry::Section section;
        section.header = resolvedHeaderHeight(s, delegate.tableViewHeightForHeaderInSection(*this, s), true);
        section.footer = resolvedHeaderHeight(s, delegate.tableViewHeightForFooterInSection(*this, s), false);
        int rows = std::max(0, dataSource->tableViewNumberOfRowsInSection(*this, s));
        for (int r = 0; r < rows; ++r) {
            CGFloat height = delegate.tableViewHeightForRowAtIndexPath(*this, NSIndexPath{s, r});
            // Rows cannot size themselves here; an automatic height is the table's row height.
            section.rows.push_back(height == UITableViewAutomaticDimension ? rowHeight_
                                                                           : std::max<CGFloat>(0, height));
        }
        sections.push_back(std::move(section));
    }
    geometry_.setSections(std::move(sections));
    // Asked after the sections are installed, so a data source that queries the table's counts
    // while building its titles gets the new ones.
    sectionIndexTitles_ = dataSource->sectionIndexTitlesForTableView(*this);
}

// Turns the delegate's answer into a real height. An explicit height wins over any title, with
// negative values raised to 0. An automatic one gives the table's header or footer height if the
// data source has a non-empty title, else 0 in a plain table and 10 in a grouped one. The data
// source is used without a check, so call this only while one is held, as loadStructure() does.
CGFloat UITableView::resolvedHeaderHeight(int section, CGFloat asked, bool header) {
    if (asked != UITableViewAutomaticDimension) return std::max<CGFloat>(0, asked);
    auto dataSource = this->dataSource();
    auto title = header ? dataSource->tableViewTitleForHeaderInSection(*this, section)
                        : dataSource->tableViewTitleForFooterInSection(*this, section);
    if (title && !title->empty()) return header ? sectionHeaderHeight_ : sectionFooterHeight_;
    return style_ == UITableViewStyle::Plain ? 0 : kGroupedEmptyHeaderHeight;
}

// Assigns each section and row its offset and makes the total the content height. Header and
// footer heights are read from their frames each time, so a resized table header moves the rows at
// the next pass.
void UITableView::computePositions() {
    CGFloat header = tableHeaderView_ ? tableHeaderView_->frame().size.height : 0;
    CGFloat footer = tableFooterView_ ? tableFooterView_->frame().size.height : 0;
    setContentSize({bounds().size.width, geometry_.layOut(header, footer)});
}

bool UITableView::isValid(const NSIndexPath& indexPath) const {
    return geometry_.isValid(indexPath);
}

// The index needs titles and enough rows: with a minimum of 20, a table of 19 rows keeps its
// titles but shows no index.
bool UITableView::showsSectionIndex() const {
    return !sectionIndexTitles_.empty() && geometry_.totalRows() >= sectionIndexMinimumDisplayRowCount_;
}

// Cuts a cell loose from the table. Clearing tableView_ makes cellTapped() ignore later taps from
// a cell that someone else still holds.
void UITableView::letGo(const std::shared_ptr<UITableViewCell>& cell) {
    cell->removeFromSuperview();
    cell->tableView_ = nullptr;
    cell->hideDeleteConfirmation();
}

void UITableView::discardVisibleContent() {
    auto strongDelegate = delegate();
    // The map is emptied before the delegate is called, so a callback that asks for visible cells
    // finds none, and one that changes the shown cells does not disturb this loop. The explicit
    // clear() is needed because a moved-from map has no guaranteed content.
    auto cells = std::move(shownCells_);
    shownCells_.clear();
    for (auto& [indexPath, cell] : cells) {
        letGo(cell);
        if (strongDelegate) strongDelegate->tableViewDidEndDisplayingCell(*this, *cell, indexPath);
    }
    for (auto* shown : {&shownHeaders_, &shownFooters_}) {
        for (auto& [section, view] : *shown) {
            // An entry may hold null, which records that the section was asked and has no such
            // view.
            if (view) view->removeFromSuperview();
        }
        shown->clear();
    }
}

// The delegate's view comes first, then a label view built from the data source's title, and null
// when there is neither or the title is empty. tile() stores the null too, so a section without a
// header is not asked again on each scroll step while it stays in view.
std::shared_ptr<UIView> UITableView::makeSupplementaryView(int section, bool header) {
    auto strongDelegate = delegate();
    UITableViewDelegate& delegate = strongDelegate ? *strongDelegate : defaultDelegate<UITableViewDelegate>();
    auto view = header ? delegate.tableViewViewForHeaderInSection(*this, section)
                       : delegate.tableViewViewForFooterInSection(*this, section);
    if (view) return view;
    auto dataSource = this->dataSource();
    if (!dataSource) return nullptr;
    auto title = header ? dataSource->tableViewTitleForHeaderInSection(*this, section)
                        : dataSource->tableViewTitleForFooterInSection(*this, section);
    if (!title || title->empty()) return nullptr;
    auto titled = std::make_shared<UITableViewHeaderFooterView>(
        header ? UITableViewHeaderFooterView::Kind::Header : UITableViewHeaderFooterView::Kind::Footer);
    titled->textLabel()->setText(*title);
    return titled;
}

void UITableView::layoutSubviews() {
    // The load must precede tiling: tile() works from geometry_ and does not look at needsReload_.
    reloadIfNeeded();
    tile();
}

// Brings the views in line with the visible range: works out which rows, headers and footers are
// wanted, drops the others, moves those already shown and creates the rest. The table must be
// owned by a shared_ptr, because shared_from_this() throws otherwise.
void UITableView::tile() {
    // Callbacks made below may query the table and so trigger a layout. Returning here stops a
    // nested pass from changing the shown maps while the outer pass walks them.
    if (tiling_) return;
    // A data source or delegate callback may release the last outside owner of the table; this
    // reference keeps it alive until the pass ends.
    auto keep = shared_from_this();
    auto dataSource = this->dataSource();
    // With no data source the rows go away, yet the pass continues with empty geometry, so the
    // table's own header, footer and background are still placed.
    if (!dataSource) {
        discardVisibleContent();
        geometry_.setSections({});
    }
    tiling_ = true;
    // Positions come before the frames below, because the table footer is placed from
    // contentSize() and the range lookup reads the computed offsets.
    computePositions();
    CGRect visible = bounds();
    CGFloat width = visible.size.width;
    // The origin of bounds is the scroll offset, so giving the background the same rectangle makes
    // it appear fixed while the rows move over it.
    if (backgroundView_) backgroundView_->setFrame(visible);
    if (tableHeaderView_)
        tableHeaderView_->setFrame(CGRectMake(0, 0, width, tableHeaderView_->frame().size.height));
    if (tableFooterView_) {
        CGFloat height = tableFooterView_->frame().size.height;
        // The footer sits at the very end of the content: with a content height of 500 and a
        // footer of 40 it starts at 460.
        tableFooterView_->setFrame(CGRectMake(0, contentSize().height - height, width, height));
    }

    std::map<NSIndexPath, CGRect> wantedRows;
    std::map<int, CGRect> wantedHeaders, wantedFooters;
    geometry_.forEachBetween(
        CGRectGetMinY(visible), CGRectGetMaxY(visible),
        {.header = [&](int s, CGFloat y,
                       CGFloat height) { wantedHeaders[s] = CGRectMake(0, y, width, height); },
         .row = [&](const NSIndexPath& at, CGFloat y,
                    CGFloat height) { wantedRows[at] = CGRectMake(0, y, width, height); },
         .footer = [&](int s, CGFloat y,
                       CGFloat height) { wantedFooters[s] = CGRectMake(0, y, width, height); }});

    auto strongDelegate = delegate();
    UITableViewDelegate& delegate = strongDelegate ? *strongDelegate : defaultDelegate<UITableViewDelegate>();
    removeUnwantedCells(shownCells_, wantedRows, [&](const auto& cell, const NSIndexPath& indexPath) {
        // A swiped row that leaves the view loses its delete button along with its cell.
        // Forgetting it here keeps the next tap from being spent on closing a button nobody can
        // see.
        if (swipedRow_ == indexPath) swipedRow_.reset();
        letGo(cell);
        delegate.tableViewDidEndDisplayingCell(*this, *cell, indexPath);
    });
    for (auto [shown, wanted] :
         {std::pair{&shownHeaders_, &wantedHeaders}, std::pair{&shownFooters_, &wantedFooters}}) {
        for (auto it = shown->begin(); it != shown->end();) {
            if (wanted->count(it->first)) {
                ++it;
                continue;
            }
            if (it->second) it->second->removeFromSuperview();
            // Erasing invalidates the current iterator, so the loop goes on from the one erase()
            // returns.
            it = shown->erase(it);
        }
    }

    for (const auto& [indexPath, rect] : wantedRows) {
        auto shown = shownCells_.find(indexPath);
        if (shown != shownCells_.end()) {
            // A row still in view keeps its cell and merely gets its new frame; the data source is
            // not asked again. To refresh its content the row has to be reloaded.
            shown->second->setFrame(rect);
            continue;
        }
        auto cell = dataSource->tableViewCellForRowAtIndexPath(*this, indexPath);
        if (!cell) {
            logLine("UITableView: the data source gave no cell for row " + indexPath.text());
            cell = std::make_shared<UITableViewCell>();
        }
        // Owner, path, frame, selection and editing state are all set before the cell joins the
        // view tree. The cell is also in shownCells_ before the will-display call, so the delegate
        // can look it up from there.
        cell->tableView_ = this;
        cell->indexPath_ = indexPath;
        cell->setFrame(rect);
        cell->setSelected(selectedRows_.count(indexPath) > 0);
        cell->setEditing(editing_);
        // New cells go in at the back, just above the background view if there is one, so they
        // never cover headers, the section index or an overlay.
        insertSubview(cell, backgroundView_ ? 1 : 0);
        shownCells_[indexPath] = cell;
        delegate.tableViewWillDisplayCell(*this, *cell, indexPath);
    }
    for (auto [shown, wanted, header] : {std::tuple{&shownHeaders_, &wantedHeaders, true},
                                         std::tuple{&shownFooters_, &wantedFooters, false}}) {
        for (const auto& [section, rect] : *wanted) {
            auto it = shown->find(section);
            if (it == shown->end())
                it = shown->emplace(section, makeSupplementaryView(section, header)).first;
            // A null entry means the section has no header or footer view, so there is nothing to
            // place.
            if (!it->second) continue;
            it->second->setFrame(rect);
            // Added only when it is not already a child, so repeated passes do not reorder the
            // subviews.
            if (it->second->superview().get() != this) addContentView(it->second);
        }
    }
    placeSectionIndex();
    tiling_ = false;
}

// Adds a header or footer in front of the cells but beneath the section index, which has to stay
// on top to be seen and touched.
void UITableView::addContentView(const std::shared_ptr<UIView>& view) {
    if (sectionIndex_) {
        insertSubviewBelow(view, sectionIndex_);
    } else {
        addSubview(view);
    }
}

// Tells the list's own views from those laid over it by others. Any cell counts, shown or not;
// headers and footers are recognised by identity. placeSectionIndex() uses this to find its depth.
bool UITableView::holdsAsContent(const UIView& view) const {
    if (dynamic_cast<const UITableViewCell*>(&view) || &view == tableHeaderView_.get() ||
        &view == tableFooterView_.get() || &view == backgroundView_.get())
        return true;
    for (const auto* shown : {&shownHeaders_, &shownFooters_}) {
        for (const auto& [section, supplementary] : *shown) {
            if (&view == supplementary.get()) return true;
        }
    }
    return false;
}

void UITableView::placeSectionIndex() {
    if (!showsSectionIndex()) {
        if (sectionIndex_) sectionIndex_->removeFromSuperview();
        sectionIndex_ = nullptr;
        return;
    }
    if (!sectionIndex_) {
        // Over the rows and headers, under whatever was laid over the list (an overlay in front).
        sectionIndex_ = std::make_shared<UITableViewIndex>();
        // Ends up one past the last content view. For subviews background, cell, header, overlay
        // the result is 3, so the index lands between the header and the overlay.
        size_t above = 0;
        for (size_t i = 0; i < subviews().size(); ++i) {
            if (holdsAsContent(*subviews()[i])) above = i + 1;
        }
        insertSubview(sectionIndex_, above);
        // A newly made index view has received no titles, so they must be handed over even if the
        // list itself is unchanged.
        sectionIndexTitlesChanged_ = true;
    }
    // Only new titles are handed over: each scroll places the index, however long it is.
    if (sectionIndexTitlesChanged_) {
        std::vector<std::string> shown;
        for (const auto& title : sectionIndexTitles_) shown.push_back(indexTitleShown(title));
        sectionIndex_->setTitles(shown);
        sectionIndexTitlesChanged_ = false;
    }
    // The index is placed in the current bounds, whose origin moves with scrolling, so it needs a
    // new frame on each pass to stay put on screen.
    UIEdgeInsets inset = contentInset();
    sectionIndex_->placeIn(bounds(), inset.top, inset.bottom);
}

// Common path for all row and section changes. Between beginUpdates() and endUpdates() a change
// just joins the batch; outside such a pair it is applied at once as a batch of its own. The batch
// is moved out and reset before applying, so changes made from callbacks start a fresh one.
void UITableView::record(const std::function<void(Updates&)>& change) {
    if (!batch_) batch_ = Updates{};
    change(*batch_);
    if (updateDepth_ > 0) return;
    Updates updates = std::move(*batch_);
    batch_.reset();
    applyUpdates(updates);
}

void UITableView::beginUpdates() {
    ++updateDepth_;
}

void UITableView::endUpdates() {
    // Just the outermost endUpdates() applies the batch. A call without a matching begin is
    // ignored, and a pair with no changes in between does nothing.
    if (updateDepth_ == 0 || --updateDepth_ > 0 || !batch_) return;
    Updates updates = std::move(*batch_);
    batch_.reset();
    applyUpdates(updates);
}

// Index paths here use the numbering after the whole update, whereas deleted and reloaded ones use
// the numbering before it. They are kept in sets, so a path given twice counts once. The animation
// argument has no effect.
void UITableView::insertRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths,
                                         UITableViewRowAnimation animation) {
    (void)animation;
    record([&](Updates& u) { u.insertedRows.insert(indexPaths.begin(), indexPaths.end()); });
}

void UITableView::deleteRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths,
                                         UITableViewRowAnimation animation) {
    (void)animation;
    record([&](Updates& u) { u.deletedRows.insert(indexPaths.begin(), indexPaths.end()); });
}

void UITableView::reloadRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths,
                                         UITableViewRowAnimation animation) {
    (void)animation;
    record([&](Updates& u) { u.reloadedRows.insert(indexPaths.begin(), indexPaths.end()); });
}

void UITableView::insertSections(const std::set<int>& sections, UITableViewRowAnimation animation) {
    (void)animation;
    record([&](Updates& u) { u.insertedSections.insert(sections.begin(), sections.end()); });
}

void UITableView::deleteSections(const std::set<int>& sections, UITableViewRowAnimation animation) {
    (void)animation;
    record([&](Updates& u) { u.deletedSections.insert(sections.begin(), sections.end()); });
}

void UITableView::reloadSections(const std::set<int>& sections, UITableViewRowAnimation animation) {
    (void)animation;
    record([&](Updates& u) { u.reloadedSections.insert(sections.begin(), sections.end()); });
}

namespace {

// Where an old section goes after the update; none when it is deleted.
std::optional<int> mapSection(int section, const std::set<int>& deleted, const std::set<int>& inserted) {
    if (deleted.count(section)) return std::nullopt;
    int mapped = section - static_cast<int>(std::count_if(deleted.begin(), deleted.end(),
                                                          [&](int d) { return d < section; }));
    for (int insertedSection : inserted) {
        if (insertedSection <= mapped) ++mapped;
    }
    return mapped;
}

}  // namespace

// Moves the table from the old structure to the new one while keeping the cells and selection of
// untouched rows. The data source must already hold the new data, since its counts are read again
// here and compared with the recorded changes; on a mismatch the whole table is reloaded.
void UITableView::applyUpdates(const Updates& u) {
    // A pending reload will read the new data in full, and without a data source there is nothing
    // to compare, so the recorded changes are dropped and the next layout does the work.
    if (needsReload_ || !dataSource()) {
        setNeedsLayout();
        return;
    }
    hideDeleteConfirmation(false);
    // Old row counts have to be saved now, because loadStructure() below overwrites geometry_.
    std::vector<int> oldRows;
    for (int s = 0; s < geometry_.sectionCount(); ++s) oldRows.push_back(geometry_.rowCount(s));
    int oldCount = static_cast<int>(oldRows.size());
    // Gives a row's new index path, or nothing if its cell must go. Reloaded rows count as gone so
    // that tile() asks the data source for them again. With row 1 deleted and a row inserted at 0,
    // old row 3 becomes 2 and then 3 again.
    auto mapRow = [&](const NSIndexPath& old) -> std::optional<NSIndexPath> {
        auto section = mapSection(old.section, u.deletedSections, u.insertedSections);
        if (!section || u.reloadedSections.count(old.section) || u.deletedRows.count(old) ||
            u.reloadedRows.count(old))
            return std::nullopt;
        int row = old.row -
                  static_cast<int>(std::count_if(u.deletedRows.begin(), u.deletedRows.end(), [&](auto& d) {
                      return d.section == old.section && d.row < old.row;
                  }));
        for (const auto& inserted : u.insertedRows) {
            if (inserted.section == *section && inserted.row <= row) ++row;
        }
        return NSIndexPath{*section, row};
    };

    loadStructure();

    // New section count must equal old minus deleted plus inserted: 3 sections with one deleted
    // and two inserted must give 4.
    bool consistent = geometry_.sectionCount() == oldCount - static_cast<int>(u.deletedSections.size()) +
                                                      static_cast<int>(u.insertedSections.size());
    // The order of the tests matters: the section is checked before it is used to index oldRows,
    // and an earlier failure skips the lookups altogether.
    for (const auto& old : u.deletedRows)
        consistent = consistent && old.section < oldCount && old.row < oldRows[old.section];
    for (const auto& old : u.reloadedRows)
        consistent = consistent && old.section < oldCount && old.row < oldRows[old.section];
    for (int s = 0; consistent && s < oldCount; ++s) {
        auto mapped = mapSection(s, u.deletedSections, u.insertedSections);
        // Deleted sections have no new counterpart, and a reloaded section may change its row
        // count freely, so neither is checked.
        if (!mapped || u.reloadedSections.count(s)) continue;
        // Deleted rows are matched by the old section number and inserted rows by the new one. A
        // section of 5 rows with 2 deleted and 1 inserted must now have 4.
        int expected = oldRows[s] -
                       static_cast<int>(std::count_if(u.deletedRows.begin(), u.deletedRows.end(),
                                                      [&](auto& d) { return d.section == s; })) +
                       static_cast<int>(std::count_if(u.insertedRows.begin(), u.insertedRows.end(),
                                                      [&](auto& i) { return i.section == *mapped; }));
        consistent = *mapped < geometry_.sectionCount() && geometry_.rowCount(*mapped) == expected;
    }
    // Covers rows inserted into new or reloaded sections, which the loop over old sections does
    // not check.
    for (const auto& inserted : u.insertedRows) consistent = consistent && isValid(inserted);
    if (!consistent) {
        logLine(
            "UITableView: the data source's counts do not match the rows and sections inserted and deleted; "
            "reloading the table");
        reloadData();
        // Laid out at once, so after this fallback the caller finds the table already rebuilt, as
        // it does after a normal update.
        layoutIfNeeded();
        return;
    }

    auto strongDelegate = delegate();
    std::map<NSIndexPath, std::shared_ptr<UITableViewCell>> kept;
    for (auto& [old, cell] : shownCells_) {
        if (auto mapped = mapRow(old)) {
            // The cell object survives and only its path changes; its frame is corrected by tile()
            // at the end.
            cell->indexPath_ = *mapped;
            kept[*mapped] = cell;
        } else {
            letGo(cell);
            if (strongDelegate) strongDelegate->tableViewDidEndDisplayingCell(*this, *cell, old);
        }
    }
    shownCells_ = std::move(kept);
    // Selection follows its rows to their new numbers. Deleted rows lose it, and so do reloaded
    // ones, because mapRow gives nothing for them.
    std::set<NSIndexPath> selected;
    for (const auto& old : selectedRows_) {
        if (auto mapped = mapRow(old)) selected.insert(*mapped);
    }
    selectedRows_ = std::move(selected);
    // Headers and footers are keyed by old section numbers and their titles may have changed, so
    // all are dropped and tile() makes the ones in view anew.
    for (auto* shown : {&shownHeaders_, &shownFooters_}) {
        for (auto& [section, view] : *shown) {
            if (view) view->removeFromSuperview();
        }
        shown->clear();
    }
    tile();
}

int UITableView::numberOfSections() {
    reloadIfNeeded();
    return geometry_.sectionCount();
}

int UITableView::numberOfRowsInSection(int section) {
    reloadIfNeeded();
    return geometry_.rowCount(section);
}

CGRect UITableView::rectForSection(int section) {
    reloadIfNeeded();
    // Offsets exist only after a layout of the geometry, which may not have run since the last
    // load, so they are brought up to date here rather than waiting for tile().
    computePositions();
    if (section < 0 || section >= geometry_.sectionCount()) return CGRectZero;
    return CGRectMake(0, geometry_.sectionTop(section), bounds().size.width,
                      geometry_.sectionHeight(section));
}

CGRect UITableView::rectForHeaderInSection(int section) {
    CGRect whole = rectForSection(section);
    // For a section out of range, rectForSection() has already given the zero rectangle.
    if (section < 0 || section >= geometry_.sectionCount()) return whole;
    whole.size.height = geometry_.headerHeight(section);
    return whole;
}

CGRect UITableView::rectForFooterInSection(int section) {
    CGRect whole = rectForSection(section);
    if (section < 0 || section >= geometry_.sectionCount()) return CGRectZero;
    CGFloat footer = geometry_.footerHeight(section);
    // Measured up from the section's bottom edge: a section at 100 with height 200 and a footer of
    // 20 has its footer at 280.
    return CGRectMake(0, CGRectGetMaxY(whole) - footer, whole.size.width, footer);
}

CGRect UITableView::rectForRowAtIndexPath(const NSIndexPath& indexPath) {
    reloadIfNeeded();
    computePositions();
    if (!isValid(indexPath)) return CGRectZero;
    return CGRectMake(0, geometry_.rowTop(indexPath), bounds().size.width, geometry_.rowHeight(indexPath));
}

// Only the vertical position is used, in content coordinates, so the x value has no influence on
// the result.
std::optional<NSIndexPath> UITableView::indexPathForRowAtPoint(CGPoint point) {
    reloadIfNeeded();
    computePositions();
    return geometry_.rowAt(point.y);
}

std::optional<NSIndexPath> UITableView::indexPathForCell(const UITableViewCell& cell) {
    layoutIfNeeded();
    return indexPathOfShownCell(shownCells_, cell);
}

// Layout comes first so that rows which have just come into view have their cells. The search
// covers shown cells alone and does not create one for a row outside the view.
std::shared_ptr<UITableViewCell> UITableView::cellForRowAtIndexPath(const NSIndexPath& indexPath) {
    layoutIfNeeded();
    return shownCellAt(shownCells_, indexPath);
}

std::shared_ptr<UIView> UITableView::headerViewForSection(int section) {
    layoutIfNeeded();
    auto shown = shownHeaders_.find(section);
    // Null has two meanings here: the section's header is not in view, or it is in view but has no
    // view of its own.
    return shown == shownHeaders_.end() ? nullptr : shown->second;
}

std::shared_ptr<UIView> UITableView::footerViewForSection(int section) {
    layoutIfNeeded();
    auto shown = shownFooters_.find(section);
    return shown == shownFooters_.end() ? nullptr : shown->second;
}

std::vector<std::shared_ptr<UITableViewCell>> UITableView::visibleCells() {
    layoutIfNeeded();
    return shownCellList(shownCells_);
}

std::vector<NSIndexPath> UITableView::indexPathsForVisibleRows() {
    layoutIfNeeded();
    return shownIndexPaths(shownCells_);
}

std::vector<std::string> UITableView::shownSectionIndexTitles() {
    reloadIfNeeded();
    return showsSectionIndex() ? sectionIndexTitles_ : std::vector<std::string>{};
}

// Refreshes the titles without touching rows or selection. The flag makes the next
// placeSectionIndex() pass them on to the index view.
void UITableView::reloadSectionIndexTitles() {
    reloadIfNeeded();
    auto dataSource = this->dataSource();
    sectionIndexTitles_ =
        dataSource ? dataSource->sectionIndexTitlesForTableView(*this) : std::vector<std::string>{};
    sectionIndexTitlesChanged_ = true;
}

std::optional<NSIndexPath> UITableView::indexPathForSelectedRow() {
    reloadIfNeeded();
    if (selectedRows_.empty()) return std::nullopt;
    // With several rows selected this is the first in index path order, not the one selected most
    // recently.
    return *selectedRows_.begin();
}

std::vector<NSIndexPath> UITableView::indexPathsForSelectedRows() {
    reloadIfNeeded();
    return {selectedRows_.begin(), selectedRows_.end()};
}

// Selection from code: the will-select and did-select callbacks, which selectionTap() makes for a
// user's tap, are not sent. An empty index path clears the whole selection, even when multiple
// selection is allowed.
void UITableView::selectRowAtIndexPath(const std::optional<NSIndexPath>& indexPath, bool animated,
                                       UITableViewScrollPosition scrollPosition) {
    reloadIfNeeded();
    if (!indexPath || !allowsMultipleSelection_) {
        // Walks a copy, because deselectRowAtIndexPath() erases from selectedRows_ during the
        // loop.
        for (const auto& old : std::set<NSIndexPath>(selectedRows_)) {
            if (!indexPath || old != *indexPath) deselectRowAtIndexPath(old, animated);
        }
    }
    if (!indexPath || !isValid(*indexPath)) return;
    selectedRows_.insert(*indexPath);
    if (auto shown = shownCells_.find(*indexPath); shown != shownCells_.end())
        shown->second->setSelected(true, animated);
    if (scrollPosition != UITableViewScrollPosition::None)
        scrollToRowAtIndexPath(*indexPath, scrollPosition, animated);
}

void UITableView::deselectRowAtIndexPath(const NSIndexPath& indexPath, bool animated) {
    selectedRows_.erase(indexPath);
    if (auto shown = shownCells_.find(indexPath); shown != shownCells_.end())
        shown->second->setSelected(false, animated);
}

void UITableView::scrollToRowAtIndexPath(const NSIndexPath& indexPath, UITableViewScrollPosition position,
                                         bool animated) {
    // Fetched before the validity check because it also performs a pending reload, so the check
    // then runs against current data.
    CGRect row = rectForRowAtIndexPath(indexPath);
    if (!isValid(indexPath)) {
        logLine("UITableView: cannot scroll to row " + indexPath.text() + ", which the table does not have");
        return;
    }
    CGPoint offset = contentOffset();
    CGFloat height = bounds().size.height;
    UIEdgeInsets inset = contentInset();
    // The insets cover part of the bounds, so a row counts as visible only between them. With
    // offset 0, height 480 and insets of 64 and 50, that is the range from 64 to 430.
    CGFloat visibleTop = offset.y + inset.top;
    CGFloat visibleBottom = offset.y + height - inset.bottom;
    // None means the smallest move that shows the row: one above the visible range is aligned to
    // the top, one below it to the bottom, and one fully inside causes no scrolling.
    if (position == UITableViewScrollPosition::None) {
        if (CGRectGetMinY(row) < visibleTop) {
            position = UITableViewScrollPosition::Top;
        } else if (CGRectGetMaxY(row) > visibleBottom) {
            position = UITableViewScrollPosition::Bottom;
        } else {
            return;
        }
    }
    // For a row from 500 to 544, a height of 480 and insets of 64 and 50, Top gives 500 - 64 =
    // 436, Middle gives 522 - 247 = 275, and Bottom gives 544 - 430 = 114.
    switch (position) {
        case UITableViewScrollPosition::Top:
            offset.y = CGRectGetMinY(row) - inset.top;
            break;
        case UITableViewScrollPosition::Middle:
            offset.y = CGRectGetMidY(row) - (inset.top + (height - inset.top - inset.bottom) / 2);
            break;
        case UITableViewScrollPosition::Bottom:
            offset.y = CGRectGetMaxY(row) - (height - inset.bottom);
            break;
        case UITableViewScrollPosition::None:
            break;
    }
    // Keeps the first and last rows from being pulled past the ends of the content. The minimum is
    // applied last, so it wins when the content is shorter than the view.
    offset.y = std::max(minimumContentOffset().y, std::min(offset.y, maximumContentOffset().y));
    setContentOffset(offset, animated);
}

void UITableView::scrollToNearestSelectedRowAtScrollPosition(UITableViewScrollPosition position,
                                                             bool animated) {
    if (auto selected = indexPathForSelectedRow()) scrollToRowAtIndexPath(*selected, position, animated);
}

// Scrolls without animation and lays out right away, so that the row's cell can be looked up
// directly afterwards.
void UITableView::scrollRowIntoView(const NSIndexPath& indexPath) {
    scrollToRowAtIndexPath(indexPath, UITableViewScrollPosition::None, false);
    layoutIfNeeded();
}

// Returns whether the tap was used. A row the table does not have, or a table that takes no
// selection, gives false; closing an open delete button counts as used.
bool UITableView::tapRowAtIndexPath(const NSIndexPath& indexPath) {
    reloadIfNeeded();
    if (!isValid(indexPath)) return false;
    auto keep = shared_from_this();
    // A tap while a row shows its delete button only puts that button away.
    if (swipedRow_) {
        hideDeleteConfirmation(true);
        return true;
    }
    scrollRowIntoView(indexPath);
    if (!takesSelection()) return false;
    selectionTap(indexPath);
    return true;
}

// Runs a user's tap through the delegate in a fixed order: highlight, will-select, deselection of
// other rows, selection, end of highlight, did-select. The did-select call comes last so that the
// delegate sees the finished selection and may freely reload or leave the screen.
void UITableView::selectionTap(const NSIndexPath& indexPath) {
    auto strongDelegate = delegate();
    UITableViewDelegate& delegate = strongDelegate ? *strongDelegate : defaultDelegate<UITableViewDelegate>();
    // Held by shared pointer for the whole tap, so the highlight can still be taken off if a
    // callback makes the table drop this cell.
    auto cell = cellForRowAtIndexPath(indexPath);
    if (cell && delegate.tableViewShouldHighlightRowAtIndexPath(*this, indexPath)) cell->setHighlighted(true);
    auto unhighlight = [&] {
        if (cell) cell->setHighlighted(false);
    };
    // The delegate may name another row or refuse by returning nothing. From here on the target is
    // used, which need not be the row that was touched.
    auto target = delegate.tableViewWillSelectRowAtIndexPath(*this, indexPath);
    if (!target || !isValid(*target)) {
        unhighlight();
        return;
    }
    // The delegate may also redirect or refuse a deselection. A refused row stays selected, and a
    // named row that is not selected is ignored.
    auto deselect = [&](const NSIndexPath& row) {
        auto confirmed = delegate.tableViewWillDeselectRowAtIndexPath(*this, row);
        if (!confirmed || !selectedRows_.count(*confirmed)) return;
        deselectRowAtIndexPath(*confirmed, false);
        delegate.tableViewDidDeselectRowAtIndexPath(*this, *confirmed);
    };
    // With multiple selection, tapping a selected row turns it off and no select callback follows.
    if (allowsMultipleSelection_ && selectedRows_.count(*target)) {
        deselect(*target);
        unhighlight();
        return;
    }
    if (!allowsMultipleSelection_) {
        for (const auto& old : std::set<NSIndexPath>(selectedRows_)) {
            if (old != *target) deselect(old);
        }
    }
    selectedRows_.insert(*target);
    if (auto shown = shownCells_.find(*target); shown != shownCells_.end()) shown->second->setSelected(true);
    unhighlight();
    delegate.tableViewDidSelectRowAtIndexPath(*this, *target);
}

// Shows the delete button on a row, if the table is not in editing mode and both the data source
// and the delegate allow deletion for it. Returns true if the button is showing, also when it was
// there already. One row at most has the button; swipedRow_ remembers which.
bool UITableView::swipeToDeleteRowAtIndexPath(const NSIndexPath& indexPath) {
    reloadIfNeeded();
    auto dataSource = this->dataSource();
    if (!isValid(indexPath) || editing_ || !dataSource || !dataSource->implementsCommitEditingStyle())
        return false;
    if (swipedRow_ == indexPath) return true;
    auto keep = shared_from_this();
    auto strongDelegate = delegate();
    UITableViewDelegate& delegate = strongDelegate ? *strongDelegate : defaultDelegate<UITableViewDelegate>();
    if (!dataSource->tableViewCanEditRowAtIndexPath(*this, indexPath)) return false;
    if (delegate.tableViewEditingStyleForRowAtIndexPath(*this, indexPath) !=
        UITableViewCellEditingStyle::Delete)
        return false;
    // Closes another row's button before this one opens, so its end-editing call reaches the
    // delegate ahead of the new begin-editing call.
    hideDeleteConfirmation(true);
    scrollRowIntoView(indexPath);
    auto cell = cellForRowAtIndexPath(indexPath);
    if (!cell) return false;
    delegate.tableViewWillBeginEditingRowAtIndexPath(*this, indexPath);
    std::string title = delegate.tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(*this, indexPath)
                            .value_or(systemDeleteTitle());
    swipedRow_ = indexPath;
    // The cell stores the callback and the table holds the cell, so a strong pointer here would
    // form a cycle and keep both alive.
    std::weak_ptr<Object> weak = weak_from_this();
    cell->showDeleteConfirmation(title, [weak] {
        if (auto self = std::static_pointer_cast<UITableView>(weak.lock())) {
            // The row is read at the moment of the tap and copied, because commitDeletion() takes
            // it by reference and swipedRow_ is usually cleared while it runs.
            if (auto row = self->swipedRow_) self->commitDeletion(*row);
        }
    });
    return true;
}

// Presses the button through the cell that shows it, so the same callback runs as for a touch.
// Returns false if no row is swiped or its button is gone.
bool UITableView::tapDeleteConfirmation() {
    if (!swipedRow_) return false;
    auto cell = cellForRowAtIndexPath(*swipedRow_);
    return cell && cell->deleteConfirmationButton() && cell->deleteConfirmationButton()->tap();
}

// Asks the data source to delete the row and then ends the editing. The data source is expected to
// change its data and report it through deleteRowsAtIndexPaths(), as this method does not remove
// the row itself.
void UITableView::commitDeletion(const NSIndexPath& indexPath) {
    auto keep = shared_from_this();
    if (auto dataSource = this->dataSource())
        dataSource->tableViewCommitEditingStyle(*this, UITableViewCellEditingStyle::Delete, indexPath);
    // Deleting the row through an update has already cleared swipedRow_, so this acts only if the
    // data source left the row in place. It stays silent, because the next line tells the delegate
    // and a second call would be a duplicate.
    if (swipedRow_ == indexPath) hideDeleteConfirmation(false);
    if (auto d = delegate()) d->tableViewDidEndEditingRowAtIndexPath(*this, indexPath);
}

void UITableView::hideDeleteConfirmation(bool tellDelegate) {
    if (!swipedRow_) return;
    NSIndexPath row = *swipedRow_;
    // Cleared before the cell and delegate are called, so a nested call from either returns at
    // once and the delegate hears of the end just once.
    swipedRow_.reset();
    if (auto shown = shownCells_.find(row); shown != shownCells_.end())
        shown->second->hideDeleteConfirmation();
    // Callers pass false when the rows are about to be renumbered or reloaded, or when they report
    // the end themselves, as commitDeletion() does.
    if (!tellDelegate) return;
    if (auto d = delegate()) d->tableViewDidEndEditingRowAtIndexPath(*this, row);
}

// Jumps to the section that the data source assigns to a title; the title's position and the
// section number need not agree. Returns false for an index outside the shown titles or without a
// data source.
bool UITableView::tapSectionIndex(int index) {
    auto titles = shownSectionIndexTitles();
    auto dataSource = this->dataSource();
    if (index < 0 || index >= static_cast<int>(titles.size()) || !dataSource) return false;
    auto keep = shared_from_this();
    int section =
        dataSource->tableViewSectionForSectionIndexTitle(*this, titles[static_cast<size_t>(index)], index);
    // A section outside the table means no scrolling, but the tap still counts as handled.
    if (section < 0 || section >= numberOfSections()) return true;
    // The top inset is subtracted so the section starts below whatever covers that strip: a
    // section at 800 with an inset of 64 needs offset 736, within the scroll limits applied next.
    CGFloat top = CGRectGetMinY(rectForSection(section)) - contentInset().top;
    CGPoint offset = contentOffset();
    offset.y = std::max(minimumContentOffset().y, std::min(top, maximumContentOffset().y));
    setContentOffset(offset);
    return true;
}

std::optional<NSIndexPath> UITableView::indexPathOfVisibleRowWhere(
    const std::function<bool(UITableViewCell& cell)>& shows) {
    // Only the rows in view are laid out to be read: laying out all the table holds would visit
    // each entry of a side index, as long as the list may be, at every page of a search.
    layoutSubviews();
    for (const auto& [indexPath, cell] : shownCells_) {
        // A new cell may not have placed its subviews yet, so it is laid out before the test reads
        // it.
        cell->layoutIfNeeded();
        if (shows(*cell)) return indexPath;
    }
    return std::nullopt;
}

void UITableView::cellTapped(UITableViewCell& cell) {
    // A cell that was let go has no table, so a late tap on it does nothing.
    if (cell.tableView_ == this) tapRowAtIndexPath(cell.indexPath_);
}

// While a delete button is open, the end of a touch on the table closes it and goes no further, so
// the same touch does not also act on the scroll view.
void UITableView::touchesEnded(const std::vector<UITouch>& touches) {
    if (swipedRow_) {
        hideDeleteConfirmation(true);
        return;
    }
    UIScrollView::touchesEnded(touches);
}

// Writes one line of state, such as "table grouped editing". Being const, it cannot load pending
// data, so it reports the structure as last loaded.
void UITableView::describe(ScreenDescription& description) const {
    std::string line = "table";
    if (style_ == UITableViewStyle::Grouped) line += " grouped";
    if (editing_) line += " editing";
    if (showsSectionIndex()) {
        line += " index";
        for (const auto& title : sectionIndexTitles_)
            line += " " + quotedForDescription(indexTitleShown(title));
    }
    description.addLine(line);
}

std::vector<std::shared_ptr<UIView>> UITableView::subviewsForDescription() const {
    // Top to bottom, as a person reads the list, whatever order the rows were added in.
    std::vector<std::shared_ptr<UIView>> children(subviews().begin(), subviews().end());
    std::stable_sort(children.begin(), children.end(),
                     [](const auto& a, const auto& b) { return a->frame().origin.y < b->frame().origin.y; });
    return children;
}
