/*
 * Declares a member list that is its own data source, delegate and empty-state provider, plus the
 * cell type its rows use. The opener fills userArray and the callbacks index it by row, so its
 * order is the order on screen. The empty-state overrides matter only when that array has nothing
 * in it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Models/Chat/CarryingStatusUserInfo.h"
#include "Platform/ListViews/EmptyDataSet.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UIViewController.h"
#include "Views/Chat/ChatRemindTableViewCell.h"
#include "Views/EmptyListStyle.h"

// A row of the member list: round portrait and name.
class MemberCell : public ChatRemindTableViewCell {
public:
    // Used both to register the class and to dequeue it, so the two cannot drift apart.
    static constexpr const char* kReuseIdentifier = "MemberCell";
    using ChatRemindTableViewCell::ChatRemindTableViewCell;
    std::string className() const override { return "MemberCell"; }
};

// All members of a class group ("查看全部成员"), as the group settings hand them over, teachers
// first. The user's own row only says so; another member's row opens as the settings' portraits do.
class ShowGroupMemberViewController : public UIViewController,
                                      public UITableViewDataSource,
                                      public UITableViewDelegate,
                                      public EmptyDataSetSource,
                                      public EmptyDataSetDelegate {
public:
    // Serves as the row height and is also passed to showMember, which keeps the cell's layout in
    // step with the table.
    static constexpr CGFloat kRowHeight = 68;

    // Shared pointers to the members, read at each callback. Entries must not be null, as the rows
    // dereference them unchecked.
    std::vector<CarryingStatusUserInfoPtr> userArray;
    // Created in viewDidLoad and null before that.
    std::shared_ptr<UITableView> tableView;

    void viewDidLoad() override;
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override {
        return UIInterfaceOrientationMaskPortrait;
    }

    int tableViewNumberOfRowsInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    // An empty list is worded as a data error, not as an ordinary empty group.
    std::string titleForEmptyDataSet(UIScrollView&) override { return "数据异常"; }
    UIImagePtr imageForEmptyDataSet(UIScrollView&) override { return UIImage::imageNamed("noChat.png"); }
    std::optional<UIFont> titleFontForEmptyDataSet(UIScrollView&) override {
        return UIFont::systemFontOfSize(18);
    }
    UIColor backgroundColorForEmptyDataSet(UIScrollView&) override { return EmptyListStyle::grey(); }
    // With no rows there is nothing to scroll, so the empty state stays fixed in place.
    bool emptyDataSetShouldAllowScroll(UIScrollView&) override { return false; }

    std::string className() const override { return "ShowGroupMemberViewController"; }
};
