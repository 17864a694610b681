#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Controllers/BaseClass/SearchHeaderListViewController.h"

// Base of the server-paged lists with a search header (a class's materials, the favourites):
// pull-down asks for page 1, load-more for the next page, a search asks page 1 of the names that
// hold its text, the loading cover shows while an empty list loads, and a notice while the list
// has no rows. A subclass names the page command and the request model's page and name fields.
class PagedSearchListViewController : public SearchHeaderListViewController {
public:
    // `emptyTip` is the notice's text; with `tipBeforeLoad` false it is written only once a load
    // has left the list empty.
    PagedSearchListViewController(std::shared_ptr<KAVOTableViewModel> viewModel, std::string emptyTip,
                                  bool tipBeforeLoad);

    void viewDidLoad() override;
    // The navigation bar is opaque over these lists.
    void viewWillAppear(bool animated) override;
    // Each item is a section of its own; these space the rows.
    CGFloat tableViewHeightForHeaderInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, int section) override;
    CGFloat tableViewHeightForFooterInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UIView> tableViewViewForFooterInSection(UITableView& tableView, int section) override;

protected:
    virtual Command& pageCommand() = 0;
    // The request model the command is executed with, and its page number and name fields.
    virtual Value pageRequest() = 0;
    virtual std::optional<std::string>& pageIndex() = 0;
    virtual std::optional<std::string>& searchName() = 0;

    void requestPage(const std::string& page);
    void searchFor(const std::string& keyword) override;
    void reloadAfterCancelledSearch() override;

private:
    void installFooter();
    void followLoading();

    std::string emptyTip_;
    bool tipBeforeLoad_;
};
