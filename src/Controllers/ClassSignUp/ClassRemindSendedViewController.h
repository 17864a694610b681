/*
 * Puts a table over a fixed bar of two buttons and is itself the owner object that takes tick
 * changes by index path. Ticks and button taps go to the view model, and the model's selected
 * count comes back to set the state of both buttons.
 */
#pragma once

#include <memory>
#include <string>

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "Platform/UIKit/UIButton.h"
#include "View-Models/ClassSignUp/ClassRemindSendedViewModel.h"
#include "Views/ClassRemindSendedTableViewCell.h"

// The classes a teacher recommended in a chat ("推荐的班级"): a card each with its tick, "全选"
// and "加入报班", usable while something is ticked.
class ClassRemindSendedViewController : public KAVOTableViewController, public ClassRemindSendedCellOwner {
public:
    explicit ClassRemindSendedViewController(std::shared_ptr<ClassRemindSendedViewModel> viewModel)
        : KAVOTableViewController(std::move(viewModel)) {}

    std::shared_ptr<ClassRemindSendedViewModel> viewModel() const {
        // The cast is unchecked. It holds because the constructor accepts no other kind of view
        // model.
        return std::static_pointer_cast<ClassRemindSendedViewModel>(KAVOViewController::viewModel());
    }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void bindViewModel() override;
    void setSelectedAtIndexPath(bool selected, const NSIndexPath& indexPath) override;

    std::shared_ptr<UITableViewCell> tableViewDequeueReusableCellWithIdentifier(
        UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath) override;
    void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForHeaderInSection(UITableView& tableView, int section) override;

    // Both buttons are null until viewDidLoad makes them, and bindViewModel uses them without a
    // check.
    std::shared_ptr<UIButton> selectAllButton;
    std::shared_ptr<UIButton> confirmButton;

    std::string className() const override { return "ClassRemindSendedViewController"; }

private:
    // Made in loadView, ahead of the buttons that are added to it. viewDidLayoutSubviews moves it
    // as a whole, and the buttons keep their places inside it.
    std::shared_ptr<UIView> bar;
};
