#pragma once

#include <memory>
#include <vector>

#include "Platform/ChatUI/ChatConversationListViewController.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/UIButton.h"
#include "Views/Chat/CommunicateHeaderView.h"

// The list of the user's conversations ("学习沟通") of the kinds it is made to display, with the
// activity header on top, a menu to the classmates and the teachers, the app's conversation
// screens behind the rows, and "[有人@我] " on group rows whose unread messages mention the
// student.
class ChatListViewController : public ChatConversationListViewController {
public:
    static constexpr const char* kMentionMarker = "[有人@我] ";

    using ChatConversationListViewController::ChatConversationListViewController;
    // Private and group conversations, as the study tab opens it.
    ChatListViewController()
        : ChatConversationListViewController({ChatConversationType::Private, ChatConversationType::Group},
                                             {}) {}

    std::shared_ptr<CommunicateHeaderView> headView;
    std::shared_ptr<UIButton> flatPlainButton;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool shouldAutorotate() const override { return false; }
    UIStatusBarStyle preferredStatusBarStyle() const override { return UIStatusBarStyle::LightContent; }

    void onSelectedTableRow(const ChatConversation& model, const NSIndexPath& indexPath) override;
    void willDisplayConversationTableCell(ChatConversationCell& cell, const NSIndexPath& indexPath) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, int section) override;
    CGFloat tableViewHeightForHeaderInSection(UITableView& tableView, int section) override;

    void dynamicNotificationUpdate(const Notification& notification);
    void showMenu();
    void pushChat();
    void pushTeacher();

    std::string className() const override { return "ChatListViewController"; }

private:
    NotificationObserver dynamicObserver_;
};
