/*
 * Declares the table controller behind both class tabs and two thin subclasses that differ in the
 * view model they accept and the class name they report. Loading, cells and ticks are handled in
 * the shared base, so a change there reaches both tabs. Building either subclass runs the base
 * constructor and so starts its request at once.
 */
#pragma once

#include <memory>
#include <string>

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "View-Models/ClassSignUp/MyTeacherClassTabViewModel.h"
#include "Views/ClassSignUpTableViewCell.h"

// One tab of a teacher's classes: class cards with their tick buttons; the list loads as soon
// as the screen is made. Ticks come from the cards' buttons alone.
class MyTeacherClassTabViewController : public KAVOTableViewController, public ClassSignUpCellOwner {
public:
    explicit MyTeacherClassTabViewController(std::shared_ptr<MyTeacherClassTabViewModel> viewModel);

    // Narrows the type of the base accessor. The static cast is unchecked and holds because the
    // constructor accepts only this view model type or one derived from it.
    std::shared_ptr<MyTeacherClassTabViewModel> viewModel() const {
        return std::static_pointer_cast<MyTeacherClassTabViewModel>(KAVOViewController::viewModel());
    }

    void viewDidLoad() override;
    void bindViewModel() override;
    void setSelectedAtIndexPath(bool selected, const NSIndexPath& indexPath) override;

    std::shared_ptr<UITableViewCell> tableViewDequeueReusableCellWithIdentifier(
        UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath) override;
    void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForHeaderInSection(UITableView& tableView, int section) override;
};

class MyTeacherNoClassViewController : public MyTeacherClassTabViewController {
public:
    explicit MyTeacherNoClassViewController(std::shared_ptr<MyTeacherNoClassViewModel> viewModel)
        : MyTeacherClassTabViewController(std::move(viewModel)) {}

    std::string className() const override { return "MyTeacherNoClassViewController"; }
};

class MyTeacherInClassViewController : public MyTeacherClassTabViewController {
public:
    explicit MyTeacherInClassViewController(std::shared_ptr<MyTeacherInClassViewModel> viewModel)
        : MyTeacherClassTabViewController(std::move(viewModel)) {}

    std::string className() const override { return "MyTeacherInClassViewController"; }
};
