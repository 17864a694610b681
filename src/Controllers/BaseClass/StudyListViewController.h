#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Controllers/BaseClass/FilteredListViewController.h"
#include "View-Models/BaseClass/StudyListViewModel.h"

// Base of the cached study list screens (resources, videos): the newest stored rows at once, then
// the server's first page (for an account without a student code, the followed files), pull-down
// to refresh and load-more at the end, each item in the shared row, the rows apart from each
// other. A subclass opens a tapped item.
class StudyListViewController : public FilteredListViewController {
public:
    explicit StudyListViewController(std::shared_ptr<StudyListViewModel> viewModel);

    std::shared_ptr<StudyListViewModel> studyListViewModel() const {
        return std::static_pointer_cast<StudyListViewModel>(viewModel());
    }

    void viewDidLoad() override;
    std::shared_ptr<UITableViewCell> tableViewDequeueReusableCellWithIdentifier(
        UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath) override;
    void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForHeaderInSection(UITableView& tableView, int section) override;
    CGFloat tableViewHeightForFooterInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, int section) override;

    void selectSubject(const std::string& subject) override;

protected:
    const std::vector<std::string>& menuSubjects() const override { return studyListViewModel()->subjects; }
    void searchFor(const std::string& keyword) override;
    void reloadAfterCancelledSearch() override { searchFor(""); }
    void reloadAfterChannelSearch() override;

private:
    void followProgress(Command& command, bool showsLoading);
    void requestFirstPage();
};
