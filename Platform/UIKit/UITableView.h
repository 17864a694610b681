#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/UIKit/NSIndexPath.h"
#include "Platform/UIKit/ReusableCells.h"
#include "Platform/UIKit/TableGeometry.h"
#include "Platform/UIKit/UIScrollView.h"
#include "Platform/UIKit/UITableViewCell.h"

class UITableView;
class UITableViewIndex;

enum class UITableViewStyle { Plain, Grouped };
enum class UITableViewScrollPosition { None, Top, Middle, Bottom };
enum class UITableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
enum class UITableViewCellSeparatorStyle { None, SingleLine, SingleLineEtched };

// A header or footer height that the table works out itself (see UITableView).
inline constexpr CGFloat UITableViewAutomaticDimension = -1;
// The section-index entry that stands for the search field; shown as a magnifier.
inline const std::string UITableViewIndexSearch = "{search}";

// Where a table's rows come from. The first two operations are required; the others are
// optional and their defaults answer as UIKit does when a data source lacks them. Operations
// whose selectors begin with the sender are named by the joined keywords:
// `tableView:numberOfRowsInSection:` is tableViewNumberOfRowsInSection(tableView, section).
class UITableViewDataSource {
public:
    virtual ~UITableViewDataSource() = default;

    virtual int tableViewNumberOfRowsInSection(UITableView& tableView, int section) = 0;
    virtual std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                            const NSIndexPath& indexPath) = 0;

    virtual int numberOfSectionsInTableView(UITableView& tableView) {
        (void)tableView;
        return 1;
    }
    virtual std::optional<std::string> tableViewTitleForHeaderInSection(UITableView& tableView, int section) {
        (void)tableView, (void)section;
        return std::nullopt;
    }
    virtual std::optional<std::string> tableViewTitleForFooterInSection(UITableView& tableView, int section) {
        (void)tableView, (void)section;
        return std::nullopt;
    }
    virtual std::vector<std::string> sectionIndexTitlesForTableView(UITableView& tableView) {
        (void)tableView;
        return {};
    }
    // The section to show for the side-index entry `title` at `index`; below 0 shows none.
    virtual int tableViewSectionForSectionIndexTitle(UITableView& tableView, const std::string& title,
                                                     int index) {
        (void)tableView, (void)title;
        return index;
    }
    virtual bool tableViewCanEditRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
        (void)tableView, (void)indexPath;
        return true;
    }
    virtual void tableViewCommitEditingStyle(UITableView& tableView, UITableViewCellEditingStyle editingStyle,
                                             const NSIndexPath& indexPath) {
        (void)tableView, (void)editingStyle, (void)indexPath;
    }
    // UIKit offers swipe-to-delete only to a data source that implements the commit above.
    // C++ cannot ask whether an operation is overridden, so a data source that overrides
    // tableViewCommitEditingStyle also answers true here.
    virtual bool implementsCommitEditingStyle() const { return false; }
};

// What a table tells and asks its delegate, besides the scroll view's questions. All optional.
class UITableViewDelegate : public virtual UIScrollViewDelegate {
public:
    // By default the table's rowHeight.
    virtual CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath);
    virtual CGFloat tableViewHeightForHeaderInSection(UITableView& tableView, int section) {
        (void)tableView, (void)section;
        return UITableViewAutomaticDimension;
    }
    virtual CGFloat tableViewHeightForFooterInSection(UITableView& tableView, int section) {
        (void)tableView, (void)section;
        return UITableViewAutomaticDimension;
    }
    // A view replaces the section's title header or footer.
    virtual std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, int section) {
        (void)tableView, (void)section;
        return nullptr;
    }
    virtual std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, int section) {
        (void)tableView, (void)section;
        return nullptr;
    }
    virtual void tableViewWillDisplayCell(UITableView& tableView, UITableViewCell& cell,
                                          const NSIndexPath& indexPath) {
        (void)tableView, (void)cell, (void)indexPath;
    }
    virtual void tableViewDidEndDisplayingCell(UITableView& tableView, UITableViewCell& cell,
                                               const NSIndexPath& indexPath) {
        (void)tableView, (void)cell, (void)indexPath;
    }
    virtual bool tableViewShouldHighlightRowAtIndexPath(UITableView& tableView,
                                                        const NSIndexPath& indexPath) {
        (void)tableView, (void)indexPath;
        return true;
    }
    // The row to select instead, or none to select nothing.
    virtual std::optional<NSIndexPath> tableViewWillSelectRowAtIndexPath(UITableView& tableView,
                                                                         const NSIndexPath& indexPath) {
        (void)tableView;
        return indexPath;
    }
    virtual std::optional<NSIndexPath> tableViewWillDeselectRowAtIndexPath(UITableView& tableView,
                                                                           const NSIndexPath& indexPath) {
        (void)tableView;
        return indexPath;
    }
    virtual void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
        (void)tableView, (void)indexPath;
    }
    virtual void tableViewDidDeselectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
        (void)tableView, (void)indexPath;
    }
    virtual UITableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(UITableView& tableView,
                                                                               const NSIndexPath& indexPath) {
        (void)tableView, (void)indexPath;
        return UITableViewCellEditingStyle::Delete;
    }
    // The delete button's title; UIKit's own, in the app's language, when none.
    virtual std::optional<std::string> tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(
        UITableView& tableView, const NSIndexPath& indexPath) {
        (void)tableView, (void)indexPath;
        return std::nullopt;
    }
    virtual void tableViewWillBeginEditingRowAtIndexPath(UITableView& tableView,
                                                         const NSIndexPath& indexPath) {
        (void)tableView, (void)indexPath;
    }
    virtual void tableViewDidEndEditingRowAtIndexPath(UITableView& tableView,
                                                      const std::optional<NSIndexPath>& indexPath) {
        (void)tableView, (void)indexPath;
    }
};

// A list of rows in sections, asked of its data source and delegate as UIKit asks them.
//
// Loading: reloadData (and the first layout) asks, in this order, the number of sections, then
// section by section the header height, the footer height, the number of rows and each row's
// height, then the side-index titles; then, for the rows and sections in view, each cell
// followed by willDisplay, and each header and footer (view first, else title). Rows out of view
// are not asked for cells; cells that leave the view are let go, and a dequeued cell is always
// made afresh (ReusableCells.h). Loading happens on the next layout pass, or at once when
// something asks the table about its rows.
//
// Automatic header and footer heights: sectionHeaderHeight/sectionFooterHeight when the section
// has a title; otherwise 0 in the plain style and 10 in the grouped one.
//
// What a person does: tapRowAtIndexPath selects (willSelect, deselecting the previous row in
// single selection, didSelect); swipeToDeleteRowAtIndexPath shows the delete button when the data
// source commits edits, the row can be edited and its style is delete, and tapping that button
// commits; tapSectionIndex picks a side-index entry, as a touch on the index (UITableViewIndex.h)
// does; the scroll view's drags scroll.
class UITableView : public UIScrollView {
public:
    using CellFactory = std::function<std::shared_ptr<UITableViewCell>(const std::string& reuseIdentifier)>;

    explicit UITableView(UITableViewStyle style = UITableViewStyle::Plain);
    UITableView(CGRect frame, UITableViewStyle style);
    ~UITableView() override;

    UITableViewStyle style() const { return style_; }
    std::shared_ptr<UITableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<UITableViewDataSource> dataSource);
    std::shared_ptr<UITableViewDelegate> delegate() const { return delegate_.lock(); }
    // Also the scroll view's delegate.
    void setDelegate(std::weak_ptr<UITableViewDelegate> delegate);

    CGFloat rowHeight() const { return rowHeight_; }
    void setRowHeight(CGFloat height);
    CGFloat sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(CGFloat height);
    CGFloat sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(CGFloat height);
    CGFloat estimatedRowHeight() const { return estimatedRowHeight_; }
    void setEstimatedRowHeight(CGFloat height) { estimatedRowHeight_ = height; }
    UITableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(UITableViewCellSeparatorStyle style) { separatorStyle_ = style; }
    const UIColor& separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const UIColor& color) { separatorColor_ = color; }
    UIEdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(UIEdgeInsets inset) { separatorInset_ = inset; }
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }
    bool allowsSelectionDuringEditing() const { return allowsSelectionDuringEditing_; }
    void setAllowsSelectionDuringEditing(bool allows) { allowsSelectionDuringEditing_ = allows; }
    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated = false);

    const std::optional<UIColor>& sectionIndexColor() const { return sectionIndexColor_; }
    void setSectionIndexColor(std::optional<UIColor> color) { sectionIndexColor_ = color; }
    const std::optional<UIColor>& sectionIndexBackgroundColor() const { return sectionIndexBackgroundColor_; }
    void setSectionIndexBackgroundColor(std::optional<UIColor> color) {
        sectionIndexBackgroundColor_ = color;
    }
    // The side index shows only when the table has at least this many rows in all.
    int sectionIndexMinimumDisplayRowCount() const { return sectionIndexMinimumDisplayRowCount_; }
    void setSectionIndexMinimumDisplayRowCount(int count) { sectionIndexMinimumDisplayRowCount_ = count; }
    // The titles the side index shows now; empty when it is not shown.
    std::vector<std::string> shownSectionIndexTitles();
    void reloadSectionIndexTitles();

    const std::shared_ptr<UIView>& tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<UIView> view);
    const std::shared_ptr<UIView>& tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<UIView> view);
    const std::shared_ptr<UIView>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<UIView> view);

    // A registered identifier always gives a cell made now by its factory; others give none.
    void registerCellFactory(const std::string& reuseIdentifier, CellFactory factory);
    template <class Cell>
    void registerClass(const std::string& reuseIdentifier) {
        registerCellFactory(reuseIdentifier, [](const std::string& identifier) {
            return std::make_shared<Cell>(UITableViewCellStyle::Default, identifier);
        });
    }
    std::shared_ptr<UITableViewCell> dequeueReusableCellWithIdentifier(const std::string& reuseIdentifier);
    // Never none: an identifier that was never registered is a programming error, reported in
    // the log and answered with a plain cell so the list still shows.
    std::shared_ptr<UITableViewCell> dequeueReusableCellWithIdentifier(const std::string& reuseIdentifier,
                                                                       const NSIndexPath& indexPath);

    void reloadData();
    void beginUpdates();
    void endUpdates();
    // Deleted and reloaded rows and sections are counted before the update, inserted ones
    // after it. When the data source's new counts do not add up, UIKit stops the app; here the
    // mismatch is logged and the table reloads everything instead.
    void insertRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths,
                                UITableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths,
                                UITableViewRowAnimation animation);
    void reloadRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths,
                                UITableViewRowAnimation animation);
    void insertSections(const std::set<int>& sections, UITableViewRowAnimation animation);
    void deleteSections(const std::set<int>& sections, UITableViewRowAnimation animation);
    void reloadSections(const std::set<int>& sections, UITableViewRowAnimation animation);

    int numberOfSections();
    int numberOfRowsInSection(int section);
    CGRect rectForSection(int section);
    CGRect rectForHeaderInSection(int section);
    CGRect rectForFooterInSection(int section);
    CGRect rectForRowAtIndexPath(const NSIndexPath& indexPath);
    std::optional<NSIndexPath> indexPathForRowAtPoint(CGPoint point);
    std::optional<NSIndexPath> indexPathForCell(const UITableViewCell& cell);
    // The cell showing a row in view; none for rows out of view.
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(const NSIndexPath& indexPath);
    std::vector<std::shared_ptr<UITableViewCell>> visibleCells();
    // The header or footer view a section in view shows; none out of view or without one.
    std::shared_ptr<UIView> headerViewForSection(int section);
    std::shared_ptr<UIView> footerViewForSection(int section);
    std::vector<NSIndexPath> indexPathsForVisibleRows();

    std::optional<NSIndexPath> indexPathForSelectedRow();
    std::vector<NSIndexPath> indexPathsForSelectedRows();
    // From code: no delegate calls, as in UIKit. None clears the selection.
    void selectRowAtIndexPath(const std::optional<NSIndexPath>& indexPath, bool animated,
                              UITableViewScrollPosition scrollPosition);
    void deselectRowAtIndexPath(const NSIndexPath& indexPath, bool animated);

    void scrollToRowAtIndexPath(const NSIndexPath& indexPath, UITableViewScrollPosition position,
                                bool animated);
    void scrollToNearestSelectedRowAtScrollPosition(UITableViewScrollPosition position, bool animated);

    // What a person does. Each brings the row into view first, as a person scrolls to it.
    bool tapRowAtIndexPath(const NSIndexPath& indexPath);
    // Whether a tap on a row selects it now: the table allows selection, and while it is being
    // edited, selection during editing.
    bool takesSelection() const { return allowsSelection_ && (!editing_ || allowsSelectionDuringEditing_); }
    // Whether `view` is part of what the list shows and scrolls: a row, a section's header or footer,
    // the table's header or footer, or its background; not something laid over the list.
    bool holdsAsContent(const UIView& view) const;
    bool swipeToDeleteRowAtIndexPath(const NSIndexPath& indexPath);
    // Taps the delete button of the swiped row.
    bool tapDeleteConfirmation();
    // The row whose swipe shows its delete button.
    std::optional<NSIndexPath> swipedRow() const { return swipedRow_; }
    bool tapSectionIndex(int index);
    // The first row in view whose cell, laid out, `shows` answers true for.
    std::optional<NSIndexPath> indexPathOfVisibleRowWhere(
        const std::function<bool(UITableViewCell& cell)>& shows);
    // How many rows the table has placed or looked at, laying out and finding rows (TableGeometry.h).
    size_t rowsLookedAt() const { return geometry_.rowsLookedAt(); }

    void layoutSubviews() override;
    void describe(ScreenDescription& description) const override;
    std::vector<std::shared_ptr<UIView>> subviewsForDescription() const override;
    void touchesEnded(const std::vector<UITouch>& touches) override;
    bool handlesTouches() const override { return swipedRow_.has_value(); }

    std::string className() const override { return "UITableView"; }

private:
    friend class UITableViewCell;

    struct Updates {
        std::set<int> insertedSections, deletedSections, reloadedSections;
        std::set<NSIndexPath> insertedRows, deletedRows, reloadedRows;
    };

    void reloadIfNeeded();
    void loadStructure();
    CGFloat resolvedHeaderHeight(int section, CGFloat asked, bool header);
    void computePositions();
    void tile();
    void letGo(const std::shared_ptr<UITableViewCell>& cell);
    void discardVisibleContent();
    std::shared_ptr<UIView> makeSupplementaryView(int section, bool header);
    void applyUpdates(const Updates& updates);
    bool isValid(const NSIndexPath& indexPath) const;
    // Whether the side index shows: it has titles and the table has enough rows.
    bool showsSectionIndex() const;
    void scrollRowIntoView(const NSIndexPath& indexPath);
    void selectionTap(const NSIndexPath& indexPath);
    void hideDeleteConfirmation(bool tellDelegate);
    void commitDeletion(const NSIndexPath& indexPath);
    void cellTapped(UITableViewCell& cell);
    // Adds a header, footer or table header view below the side index.
    void addContentView(const std::shared_ptr<UIView>& view);
    void placeSectionIndex();
    void record(const std::function<void(Updates&)>& change);

    UITableViewStyle style_;
    std::weak_ptr<UITableViewDataSource> dataSource_;
    std::weak_ptr<UITableViewDelegate> delegate_;
    CGFloat rowHeight_ = 44;
    CGFloat sectionHeaderHeight_;
    CGFloat sectionFooterHeight_;
    CGFloat estimatedRowHeight_ = 0;
    UITableViewCellSeparatorStyle separatorStyle_ = UITableViewCellSeparatorStyle::SingleLine;
    UIColor separatorColor_ = UIColor::colorWithRGB255(200, 199, 204);
    UIEdgeInsets separatorInset_{0, 15, 0, 0};
    bool allowsSelection_ = true;
    bool allowsMultipleSelection_ = false;
    bool allowsSelectionDuringEditing_ = false;
    bool editing_ = false;
    std::optional<UIColor> sectionIndexColor_;
    std::optional<UIColor> sectionIndexBackgroundColor_;
    int sectionIndexMinimumDisplayRowCount_ = 0;
    std::shared_ptr<UIView> tableHeaderView_;
    std::shared_ptr<UIView> tableFooterView_;
    std::shared_ptr<UIView> backgroundView_;
    // The side index while it shows.
    std::shared_ptr<UITableViewIndex> sectionIndex_;

    bool needsReload_ = true;
    TableGeometry geometry_;
    std::vector<std::string> sectionIndexTitles_;
    // The side index has yet to take the titles asked for last.
    bool sectionIndexTitlesChanged_ = false;
    ShownCells<UITableViewCell> shownCells_;
    std::map<int, std::shared_ptr<UIView>> shownHeaders_;
    std::map<int, std::shared_ptr<UIView>> shownFooters_;
    std::map<std::string, CellFactory> factories_;
    std::set<NSIndexPath> selectedRows_;
    std::optional<NSIndexPath> swipedRow_;
    bool tiling_ = false;
    int updateDepth_ = 0;
    std::optional<Updates> batch_;
};

using UITableViewPtr = std::shared_ptr<UITableView>;
