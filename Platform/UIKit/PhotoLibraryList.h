#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "Platform/UIKit/UITableView.h"

// The scrolling list of the photo folder's pictures that the pickers show: one row per picture,
// by its file name, made only as it scrolls into view, so an album of thousands stays quick and
// every picture can be reached. A tap on a row hands its file to `onPick`. The list's table
// holds it weakly: whoever shows the table keeps the list.
class PhotoLibraryList : public UITableViewDataSource, public UITableViewDelegate {
public:
    using PickHandler = std::function<void(const std::filesystem::path& file)>;

    // A list of `files` laid into `view` at `frame`.
    static std::shared_ptr<PhotoLibraryList> addTo(UIView& view, CGRect frame,
                                                   std::vector<std::filesystem::path> files,
                                                   PickHandler onPick);

    PhotoLibraryList(std::vector<std::filesystem::path> files, PickHandler onPick);

    const std::shared_ptr<UITableView>& tableView() const { return table_; }

    int tableViewNumberOfRowsInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    std::vector<std::filesystem::path> files_;
    PickHandler onPick_;
    std::shared_ptr<UITableView> table_;
};
