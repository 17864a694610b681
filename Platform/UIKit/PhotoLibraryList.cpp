/*
 * Shows a list of files as a plain table and reports the one tapped. addTo builds the list, makes
 * it the data source and delegate of a new table, and puts that table into the view. Rows map
 * straight to positions in the file vector, which is set once at construction, so row numbers stay
 * valid for the life of the list.
 */
#include "Platform/UIKit/PhotoLibraryList.h"

#include "Platform/UIKit/UITableViewCell.h"

namespace {

constexpr const char* kPictureCell = "PhotoLibraryPictureCell";
constexpr CGFloat kRowHeight = 44;

}  // namespace

std::shared_ptr<PhotoLibraryList> PhotoLibraryList::addTo(UIView& view, CGRect frame,
                                                          std::vector<std::filesystem::path> files,
                                                          PickHandler onPick) {
    // The list must already be owned by a shared_ptr here, because the table is given shared
    // pointers to it below.
    auto list = std::make_shared<PhotoLibraryList>(std::move(files), std::move(onPick));
    list->table_ = std::make_shared<UITableView>(frame, UITableViewStyle::Plain);
    list->table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    list->table_->setRowHeight(kRowHeight);
    list->table_->registerClass<UITableViewCell>(kPictureCell);
    list->table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(list));
    list->table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(list));
    view.addSubview(list->table_);
    return list;
}

PhotoLibraryList::PhotoLibraryList(std::vector<std::filesystem::path> files, PickHandler onPick)
    : files_(std::move(files)), onPick_(std::move(onPick)) {}

int PhotoLibraryList::tableViewNumberOfRowsInSection(UITableView&, int) {
    return static_cast<int>(files_.size());
}

std::shared_ptr<UITableViewCell> PhotoLibraryList::tableViewCellForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kPictureCell, indexPath);
    // Only the last part of the path is shown; at() throws for a row outside the vector.
    cell->textLabel()->setText(files_.at(static_cast<size_t>(indexPath.row)).filename().string());
    return cell;
}

void PhotoLibraryList::tableViewDidSelectRowAtIndexPath(UITableView& tableView,
                                                        const NSIndexPath& indexPath) {
    // Done before the handler runs, while the table is sure to be there.
    tableView.deselectRowAtIndexPath(indexPath, false);
    // The handler may close the picker and with it this list.
    auto file = files_.at(static_cast<size_t>(indexPath.row));
    // The handler is copied as well, so it outlives the list if its own call destroys it; an empty
    // one is skipped.
    if (auto pick = onPick_) pick(file);
}
