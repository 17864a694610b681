/*
 * Fills in the base table screen's hooks for cells, heights, selection and swipe editing, so that
 * it shows one kind of row. The view model given to the constructor is the only source of rows and
 * commands, and the accessor hands it back in its own type. The clear button is the one view this
 * class adds.
 */
#pragma once

#include <memory>
#include <string>

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "Platform/UIKit/UIButton.h"
#include "View-Models/Chat/CommunicateViewModel.h"

// The activity feed's screen: a row per item, swipe to delete one, "清空" to delete all after a
// confirmation; a row opens the comment thread of its item.
class CommunicateViewController : public KAVOTableViewController {
public:
    explicit CommunicateViewController(std::shared_ptr<CommunicateViewModel> viewModel);

    // Hides the base accessor of the same name. The cast is unchecked and relies on the
    // constructor taking nothing but a CommunicateViewModel.
    std::shared_ptr<CommunicateViewModel> viewModel() const {
        return std::static_pointer_cast<CommunicateViewModel>(KAVOViewController::viewModel());
    }

    // Null until viewDidLoad has run, so code that may run earlier must test it.
    std::shared_ptr<UIButton> clearButton;

    void viewDidLoad() override;
    void bindViewModel() override;
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override {
        return UIInterfaceOrientationMaskPortrait;
    }

    std::shared_ptr<UITableViewCell> tableViewDequeueReusableCellWithIdentifier(
        UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath) override;
    void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    bool tableViewCanEditRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewCommitEditingStyle(UITableView& tableView, UITableViewCellEditingStyle editingStyle,
                                     const NSIndexPath& indexPath) override;
    // UIKit offers swipe-to-delete only when the commit callback is implemented; this override
    // gives that answer for this class and must stay true while rows can be deleted.
    bool implementsCommitEditingStyle() const override { return true; }
    UITableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(UITableView& tableView,
                                                                       const NSIndexPath& indexPath) override;
    std::optional<std::string> tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(
        UITableView& tableView, const NSIndexPath& indexPath) override;

    std::string className() const override { return "CommunicateViewController"; }

private:
    // Asks first; the clear command runs only from the sheet's destructive action.
    void confirmClear();
};
