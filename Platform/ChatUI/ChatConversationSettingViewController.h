/*
 * Declares the screen that clears one conversation's history: its owner fills in the conversation
 * and the callback, then shows it, and the table and action-sheet overrides carry a tap through
 * the confirmation to the clearing.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Chat/ChatTypes.h"
#include "Platform/UIKit/UIActionSheet.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UIViewController.h"

// The client's settings of one conversation: a row that clears its stored messages after a
// confirmation. `clearHistoryCompletion` hears whether the clearing succeeded.
class ChatConversationSettingViewController : public UIViewController,
                                              public UITableViewDataSource,
                                              public UITableViewDelegate,
                                              public UIActionSheetDelegate {
public:
    static constexpr const char* kClearRowText = "清空聊天记录";

    ChatConversationSettingViewController();

    // Selects the conversation together with targetId. Both must be set before the user confirms;
    // the default alone, with its empty target, picks no particular person.
    ChatConversationType conversationType = ChatConversationType::Private;
    std::string targetId;
    // May be left empty. Cancelling the sheet does not call it.
    std::function<void(bool succeeded)> clearHistoryCompletion;

    void viewDidLoad() override;
    int tableViewNumberOfRowsInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void actionSheetClickedButtonAtIndex(UIActionSheet& actionSheet, long buttonIndex) override;

    std::string className() const override { return "ChatConversationSettingViewController"; }
};
