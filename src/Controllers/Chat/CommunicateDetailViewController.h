#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITextField.h"
#include "View-Models/Chat/CommunicateDetailViewModel.h"
#include "Views/CommentBarKeyboard.h"
#include "Views/CommentPopping.h"
#include "Views/CommentTextView.h"

// The activity thread's screen: the item's title over its comments, page by page (pull down to
// reload, up for more), with the comment input bar at the bottom for a reply to the item or, from
// a row's reply button, to that comment. Page 1 is asked for as soon as the screen is made.
class CommunicateDetailViewController : public KAVOTableViewController,
                                        public UITextFieldDelegate,
                                        public CommentPopping {
public:
    static constexpr CGFloat kBarHeight = 50;

    explicit CommunicateDetailViewController(std::shared_ptr<CommunicateDetailViewModel> viewModel);

    std::shared_ptr<CommunicateDetailViewModel> viewModel() const {
        return std::static_pointer_cast<CommunicateDetailViewModel>(KAVOViewController::viewModel());
    }

    std::shared_ptr<UILabel> articleTitleLabel;
    std::shared_ptr<CommentTextView> commentTextView;
    // The comment the next post answers; none, empty or "0" for the item itself.
    std::optional<std::string> parentId;

    void loadView() override;
    void viewDidLoad() override;
    void bindViewModel() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void _popCommentTextView(const std::string& prompt, const std::optional<std::string>& parentId) override;
    void _clearCommentTextView();
    void _hideCommentTextView();
    void commentTableViewTouchInSide();
    void keyboardShow(const Notification& notification);
    void keyboardHide(const Notification& notification);

    std::shared_ptr<UITableViewCell> tableViewDequeueReusableCellWithIdentifier(
        UITableView& tableView, const std::string& identifier, const NSIndexPath& indexPath) override;
    void configureCell(UITableViewCell& cell, const NSIndexPath& indexPath, const Value& object) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    bool textFieldShouldReturn(UITextField& textField) override;
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override {
        return UIInterfaceOrientationMaskPortrait;
    }

    std::string className() const override { return "CommunicateDetailViewController"; }

private:
    std::weak_ptr<CommunicateDetailViewController> weakSelf();
    void post();
    void requestStateChanged(bool running);

    KeyboardObservers keyboardObservers_;
};
