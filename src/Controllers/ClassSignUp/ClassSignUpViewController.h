/*
 * Combines the roles of table data source, table delegate, text field delegate, empty state
 * provider and receiver of classes picked elsewhere in one screen object. The calls that change
 * the cart are passed to the view model, and the screen keeps no class list of its own; the table
 * methods read the model's dataSource each time they are asked. Besides its views, the object
 * holds just the edit flag and the height of the confirm button.
 */
#pragma once

#include <memory>
#include <string>

#include "Controllers/BaseClass/KAVOViewController.h"
#include "Platform/BadgeView/BadgeView.h"
#include "Platform/ListViews/EmptyDataSet.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UITextField.h"
#include "View-Models/ClassSignUp/ClassSignUpViewModel.h"
#include "View-Models/ClassSignUp/MyTeacherClassViewModel.h"
#include "Views/ClassSignUpTableViewCell.h"

// The sign-up cart: a code field with the scanner, the teacher picker and the condition search
// on top; the cart's class cards below, with a count badge, an edit mode that shows delete
// buttons, and a confirm that hands the cart to the enrolment service's cart page. The stored
// cart loads as soon as the screen is made.
class ClassSignUpViewController : public KAVOViewController,
                                  public UITableViewDataSource,
                                  public UITableViewDelegate,
                                  public UITextFieldDelegate,
                                  public EmptyDataSetSource,
                                  public EmptyDataSetDelegate,
                                  public QueryClassResultProtocol,
                                  public MyTeacherClassSelectedProtocol,
                                  public ClassSignUpCellOwner {
public:
    // The screen must be created into a shared_ptr, since viewDidLoad and bindViewModel take weak
    // pointers to it.
    explicit ClassSignUpViewController(std::shared_ptr<ClassSignUpViewModel> viewModel);

    std::shared_ptr<ClassSignUpViewModel> viewModel() const {
        // An unchecked cast, valid because the constructor takes only this type of view model.
        return std::static_pointer_cast<ClassSignUpViewModel>(KAVOViewController::viewModel());
    }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void bindViewModel() override;

    // Lists of class dictionaries chosen on the other enrolment screens.
    void selectedMyTeacherClassArray(const Value::Array& classes) override;
    void confirmClassArray(const Value::Array& classes) override;
    // The index path is read against the list the model holds at the time of the call, so it
    // should come from the row currently shown.
    void deleteObjectAtIndexPath(const NSIndexPath& indexPath) override;

    void textFieldClick();
    bool textFieldShouldReturn(UITextField& textField) override;
    void viewTap();

    int numberOfSectionsInTableView(UITableView& tableView) override;
    int tableViewNumberOfRowsInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    bool tableViewCanEditRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewCommitEditingStyle(UITableView& tableView, UITableViewCellEditingStyle editingStyle,
                                     const NSIndexPath& indexPath) override;
    // UIKit offers swipe to delete when a data source implements the commit method. A C++ override
    // cannot be detected at run time in that way, so this flag announces it.
    bool implementsCommitEditingStyle() const override { return true; }
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForHeaderInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, int section) override;
    UITableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(UITableView& tableView,
                                                                       const NSIndexPath& indexPath) override;
    std::optional<std::string> tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(
        UITableView& tableView, const NSIndexPath& indexPath) override;

    std::string titleForEmptyDataSet(UIScrollView& scrollView) override;
    UIImagePtr imageForEmptyDataSet(UIScrollView& scrollView) override;
    std::optional<UIFont> titleFontForEmptyDataSet(UIScrollView& scrollView) override;
    UIColor backgroundColorForEmptyDataSet(UIScrollView& scrollView) override;
    bool emptyDataSetShouldDisplay(UIScrollView& scrollView) override;
    // Keeps the list scrollable while the empty state covers it.
    bool emptyDataSetShouldAllowScroll(UIScrollView& scrollView) override {
        (void)scrollView;
        return true;
    }

    // This and the other views below are null until viewDidLoad has run, so nothing that touches
    // them may be called earlier.
    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<UIView> topView;
    std::shared_ptr<UIView> searchClassView;
    std::shared_ptr<UITextField> classNoTextField;
    std::shared_ptr<UIButton> codeButton;
    std::shared_ptr<UIButton> myTeacherClassButton;
    std::shared_ptr<UIButton> searchClassButton;
    // Given no text of its own; it marks the place where badgeView is centred and shows the count.
    std::shared_ptr<UILabel> classAmountLabel;
    std::shared_ptr<UIButton> editButton;
    std::shared_ptr<UILabel> hasSelectedClassLabel;
    // Follows the edit button's selected state. Change it through setEditing, which also tells the
    // model.
    bool isEdit = false;
    std::shared_ptr<UIButton> confirmButton;
    // The confirm button's height: 50 while the cart has classes, else 0.
    CGFloat confirmButtonConstraint = 0;
    // Attached to classAmountLabel, so it can only be made after layOut. Hidden while the cart is
    // empty.
    std::shared_ptr<BadgeView> badgeView;

    std::string className() const override { return "ClassSignUpViewController"; }

private:
    void layOut();
    // Accepts 0 for an empty or missing cart, and leaves edit mode in that case.
    void cartChanged(size_t classCount);
    void openScanner();
    void openTeachers();
    void openSearch();
    void toggleEditing();
    void setEditing(bool editing);
    void submit();
    // Used for closures that outlive the call, so that the screen is not kept alive by its own
    // subscriptions and gesture handlers.
    std::weak_ptr<ClassSignUpViewController> weakSelf();
};
