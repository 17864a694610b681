#pragma once

#include <memory>

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "Platform/FlatButton/FlatButton.h"
#include "View-Models/Subscribe/MySubscribeViewModel.h"
#include "Views/BacgroundLabelView.h"

// The channels the user follows ("我的订阅"), by first letter with a side index, reloaded every
// time the screen comes into view. "+" opens the channel search, a tap the channel's page, and a
// swipe "取消订阅" unfollows: the row goes once the service has taken the unfollow.
class MySubscribeViewController : public KAVOTableViewController {
public:
    explicit MySubscribeViewController(std::shared_ptr<MySubscribeViewModel> viewModel)
        : KAVOTableViewController(std::move(viewModel)) {}

    std::shared_ptr<MySubscribeViewModel> mySubscribeViewModel() const {
        return std::static_pointer_cast<MySubscribeViewModel>(viewModel());
    }

    void viewDidLoad() override;
    void bindViewModel() override;
    void viewWillAppear(bool animated) override;

    std::shared_ptr<UITableViewCell> tableViewDequeueReusableCellWithIdentifier(
        UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath) override;
    void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object) override;
    CGFloat tableViewHeightForHeaderInSection(UITableView& tableView, int section) override;
    CGFloat tableViewHeightForFooterInSection(UITableView& tableView, int section) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    UITableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(UITableView& tableView,
                                                                       const NSIndexPath& indexPath) override;
    std::optional<std::string> tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(
        UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewCommitEditingStyle(UITableView& tableView, UITableViewCellEditingStyle editingStyle,
                                     const NSIndexPath& indexPath) override;
    bool implementsCommitEditingStyle() const override { return true; }

    void findSubscribe();

    std::shared_ptr<FlatButton> flatPlainButton;
    std::shared_ptr<BacgroundLabelView> backGroundView;

    std::string className() const override { return "MySubscribeViewController"; }

private:
    // Takes the unfollowed channel's row away, and its letter with the section's last row.
    void removeChannel(const std::shared_ptr<MySubscribeModel>& channel);
    void showEmptyTextWhenEmpty();
};
