#pragma once

#include <map>
#include <memory>
#include <string>

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "View-Models/ClassSignUp/ClassListViewModel.h"
#include "View-Models/ClassSignUp/QueryClassResultViewModel.h"
#include "Views/QueryClassResultTableViewCell.h"

// The search result as a timetable: a section per weekday or period, a row per time of day with
// a button per subject. A subject's classes open on a presented list; one class is chosen per row,
// and "确定" hands the chosen classes to the cart. The search runs as soon as the screen is made.
class QueryClassResultViewController : public KAVOTableViewController,
                                       public ClassListViewModelProtocol,
                                       public QueryClassResultCellOwner {
public:
    explicit QueryClassResultViewController(std::shared_ptr<QueryClassResultViewModel> viewModel);

    std::shared_ptr<QueryClassResultViewModel> viewModel() const {
        return std::static_pointer_cast<QueryClassResultViewModel>(KAVOViewController::viewModel());
    }

    void viewDidLoad() override;
    void bindViewModel() override;

    void classDict(const Value& chosenClass, const NSIndexPath& indexPath) override;
    void openSubject(const std::string& subject, const Value::Array& classes, const NSIndexPath& indexPath,
                     bool hasSelected, const std::string& selectClassCode) override;

    std::shared_ptr<UITableViewCell> tableViewDequeueReusableCellWithIdentifier(
        UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath) override;
    void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForHeaderInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    // Not before the first answer.
    bool emptyDataSetShouldDisplay(UIScrollView& scrollView) override;

    // The class chosen for each row, by row.
    std::map<NSIndexPath, Value> classDictionaries;

    std::string className() const override { return "QueryClassResultViewController"; }

private:
    void confirm();

    // An answer has come.
    bool searched_ = false;
};
