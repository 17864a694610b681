/*
 * Declares a controller that is its own table's data source and delegate. The view members stay
 * null until viewDidLoad builds them, and the layout, tab and subscription code then works on them
 * directly. The choice of tab and the class list live in the view model; the controller holds only
 * views and colours.
 */
#pragma once

#include <memory>
#include <string>

#include "Controllers/BaseClass/KAVOViewController.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITableView.h"
#include "View-Models/MyTeachers/MyTeacherDetailViewModel.h"
#include "Views/BacgroundLabelView.h"

// One teacher ("详细信息"): portrait and name, the teacher's classes in two tabs ("未开课" and
// "上课中", locked while they load) and a button that starts a private chat with the teacher.
class MyTeacherDetailViewController : public KAVOViewController,
                                      public UITableViewDataSource,
                                      public UITableViewDelegate {
public:
    explicit MyTeacherDetailViewController(std::shared_ptr<MyTeacherDetailViewModel> viewModel)
        : KAVOViewController(std::move(viewModel)) {}

    // The cast is unchecked; it holds because the constructor accepts only this view model type.
    std::shared_ptr<MyTeacherDetailViewModel> viewModel() const {
        return std::static_pointer_cast<MyTeacherDetailViewModel>(KAVOViewController::viewModel());
    }

    void viewDidLoad() override;
    // The table and the chat button follow the view's own height, which an opaque bar shortens.
    void viewWillLayoutSubviews() override;
    // Its subscriptions use the tabs, the table and the notice when they fire, so these views must
    // exist by then.
    void bindViewModel() override;

    int numberOfSectionsInTableView(UITableView& tableView) override;
    int tableViewNumberOfRowsInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForHeaderInSection(UITableView& tableView, int section) override;

    // The white panel at the top, parent of the portrait, the name and both tabs. Its lower edge
    // decides where the table begins.
    std::shared_ptr<UIView> secondView;
    std::shared_ptr<UIImageView> portraitImageView;
    std::shared_ptr<UILabel> teacherNameLabel;
    // The underlines are only shown or hidden; selectTab keeps exactly one visible.
    std::shared_ptr<UIView> noClassLine;
    std::shared_ptr<UIView> inClassLine;
    std::shared_ptr<UIView> noClassView;
    std::shared_ptr<UILabel> noClassLabel;
    std::shared_ptr<UIView> inClassView;
    std::shared_ptr<UILabel> inClassLabel;
    std::shared_ptr<UITableView> myTableView;
    UIButtonPtr beginChatButton;
    std::shared_ptr<BacgroundLabelView> backGroundLabelView;
    // The selected colour also paints both underlines and the chat button.
    UIColor selectedColor = UIColor::colorWithRed(0.18, 0.73, 0.59, 1);
    UIColor unSelectedColor = UIColor::colorWithWhite(0.68, 1);

    std::string className() const override { return "MyTeacherDetailViewController"; }

private:
    void buildViews();
    // Returns the tab and sets label and line, so the caller's members are overwritten.
    std::shared_ptr<UIView> makeTab(CGRect frame, const std::string& title, std::shared_ptr<UILabel>& label,
                                    std::shared_ptr<UIView>& line, bool inClass);
    // True selects "上课中", false "未开课".
    void selectTab(bool inClass);
    void beginChat();
    bool isEmpty() const;
};
