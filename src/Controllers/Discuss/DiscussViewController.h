#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Controllers/BaseClass/KAVOViewController.h"
#include "Models/Comment.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UITextField.h"
#include "View-Models/Discuss/DiscussViewModel.h"
#include "Views/BacgroundLabelView.h"
#include "Views/CommentBarKeyboard.h"
#include "Views/CommentHeaderView.h"
#include "Views/CommentPopping.h"
#include "Views/CommentTextView.h"
#include "Views/HorizontalImageButton.h"

// The comment screen of one study item: a header with the comment, favourite and praise counts,
// the comments page by page (pull down to reload, up for more), the comment, favourite and
// praise buttons, and the input bar that rides on the keyboard for a comment or a reply. Page 1
// is asked for as soon as the screen is made.
class DiscussViewController : public KAVOViewController,
                              public UITableViewDataSource,
                              public UITableViewDelegate,
                              public UITextFieldDelegate,
                              public CommentPopping {
public:
    static constexpr CGFloat kBarHeight = 50;
    static constexpr CGFloat kButtonBarHeight = 44;

    explicit DiscussViewController(std::shared_ptr<DiscussViewModel> viewModel);
    ~DiscussViewController() override;

    std::shared_ptr<DiscussViewModel> viewModel() const {
        return std::static_pointer_cast<DiscussViewModel>(KAVOViewController::viewModel());
    }

    void viewDidLoad() override;
    void bindViewModel() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void _popCommentTextView(const std::string& prompt, const std::optional<std::string>& parentId) override;
    void _hideCommentTextView();
    void _clearCommentTextView();
    void commentTableViewTouchInSide();
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    bool textFieldShouldReturn(UITextField& textField) override;
    void keyboardShow(const Notification& notification);
    void keyboardHide(const Notification& notification);

    int tableViewNumberOfRowsInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForHeaderInSection(UITableView& tableView, int section) override;
    void tableViewWillDisplayCell(UITableView& tableView, UITableViewCell& cell,
                                  const NSIndexPath& indexPath) override;

    std::shared_ptr<UITableView> tableView;
    std::shared_ptr<HorizontalView> horizontalView;
    std::shared_ptr<CommentHeaderView> commentHeaderView;
    std::shared_ptr<BacgroundLabelView> noCommentView;
    std::shared_ptr<CommentTextView> commentTextView;
    // The comment the next post answers; none or empty for a comment that answers nobody.
    std::optional<std::string> parentId;

    std::string className() const override { return "DiscussViewController"; }

private:
    std::weak_ptr<DiscussViewController> weakSelf();
    void post(bool fromSendButton);
    void requestEnded();
    void showCounters();
    void toggle(ItemToggle toggle);
    std::shared_ptr<Comment> commentAt(const NSIndexPath& indexPath) const;

    KeyboardObservers keyboardObservers_;
};
