#pragma once

#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "Platform/BadgeView/BadgeView.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Chat/ChatClient.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UIViewController.h"

// One row of the client's conversation list: the portrait of the person or group, in the
// client's conversation portrait style, the title, the latest message's digest with the
// message-type label in front of it, its time and the unread badge.
class ChatConversationCell : public UITableViewCell {
public:
    static constexpr const char* kPortraitPlaceholder = "default_portrait";
    static constexpr const char* kGroupPortraitPlaceholder = "default_group_portrait";

    ChatConversationCell(UITableViewCellStyle style, std::string reuseIdentifier);

    // The conversation's own title, else the name the client knows for its target, else the id.
    static std::string titleOf(const ChatConversation& model);
    // The portrait address the client knows for the conversation's target; empty when none.
    static std::string portraitOf(const ChatConversation& model);
    // When the latest message was sent, as the row tells it at `now`: its clock time on the same
    // day, "昨天" on the day before, else its date "yyyy/MM/dd".
    static std::string sentTimeText(Date sent, Date now);

    void setDataModel(const ChatConversation& model);
    const ChatConversation& model() const { return model_; }

    std::shared_ptr<UIImageView> headerImageView;
    std::shared_ptr<UILabel> conversationTitle;
    std::shared_ptr<UILabel> messageTypeLabel;
    std::shared_ptr<UILabel> messageContentLabel;
    std::shared_ptr<UILabel> messageCreatedTimeLabel;
    std::shared_ptr<BadgeView> bubbleTipView;

    void layoutSubviews() override;
    std::string className() const override { return "ChatConversationCell"; }

private:
    ChatConversation model_;
};

// The client's conversation list: the conversations of the displayed kinds, pinned ones first,
// then the newest. It reads them again each time it is about to be shown and refreshes the row
// of a conversation when a message for it arrives.
//
// Screens specialise it through the hooks: a selected row, a row about to be shown, and (as the
// table's delegate) the section headers.
class ChatConversationListViewController : public UIViewController,
                                           public UITableViewDataSource,
                                           public UITableViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "ChatConversationCell";
    static constexpr CGFloat kRowHeight = 67;

    ChatConversationListViewController(std::vector<ChatConversationType> displayConversationTypes,
                                       std::vector<ChatConversationType> collectionConversationTypes);
    ~ChatConversationListViewController() override;

    const std::vector<ChatConversationType> displayConversationTypes;
    // Kinds shown folded into one row each.
    const std::vector<ChatConversationType> collectionConversationTypes;

    std::shared_ptr<UITableView> conversationListTableView;
    std::vector<ChatConversation> conversationListDataSource;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    virtual void onSelectedTableRow(const ChatConversation& model, const NSIndexPath& indexPath);
    virtual void willDisplayConversationTableCell(ChatConversationCell& cell, const NSIndexPath& indexPath);
    // Replaces the row of the model's conversation (same type and target), or adds it on top.
    void refreshConversationTableViewWithConversationModel(const ChatConversation& model);
    void refreshConversationTableViewIfNeeded();

    int tableViewNumberOfRowsInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewWillDisplayCell(UITableView& tableView, UITableViewCell& cell,
                                  const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    std::string className() const override { return "ChatConversationListViewController"; }

private:
    // Asks the information sources once for each conversation the client cannot name yet or
    // has no record of.
    void requestMissingInfo();

    ChatClient::MessageObserverId observer_ = 0;
    std::set<std::pair<ChatConversationType, std::string>> askedInfo_;
};
