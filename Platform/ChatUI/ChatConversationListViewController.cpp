/*
 * Shows the conversations as table rows and keeps them current. Each appearance reloads the whole
 * list from the client; in between, a message observer hops from the client's thread to the main
 * loop and replaces the one row concerned. Both paths change the same row vector, reload the table
 * and then ask for names and portraits the client has not cached. The answers carry nothing into
 * the rows: they cause another reload, and the cells read the cache as they are filled. The table
 * is created in viewDidLoad(), so neither path may run before it.
 */
#include "Platform/ChatUI/ChatConversationListViewController.h"

#include <algorithm>

#include "Platform/Chat/ChatMessageContent.h"
#include "Platform/ChatUI/ChatPortrait.h"
#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UIScreen.h"

// Tries the conversation's own title, then the cached group or user name, then the target id. A
// result equal to the target id therefore means that no name is known, which requestMissingInfo()
// relies on. A title "u42" for target "u42" counts as no title.
std::string ChatConversationCell::titleOf(const ChatConversation& model) {
    // A conversation the service named only by its target takes the name the sources gave.
    if (!model.conversationTitle.empty() && model.conversationTitle != model.targetId) return model.conversationTitle;
    auto& client = ChatClient::shared();
    if (model.conversationType == ChatConversationType::Group) {
        if (auto group = client.cachedGroupInfo(model.targetId); group && !group->groupName.empty())
            return group->groupName;
    } else if (auto user = client.cachedUserInfo(model.targetId); user && !user->name.empty()) {
        return user->name;
    }
    return model.targetId;
}

// No record and a record without a portrait both give empty text. Conversations that are not
// groups, system ones included, are looked up as users.
std::string ChatConversationCell::portraitOf(const ChatConversation& model) {
    auto& client = ChatClient::shared();
    if (model.conversationType == ChatConversationType::Group) {
        auto group = client.cachedGroupInfo(model.targetId);
        return group ? group->portraitUri : "";
    }
    auto user = client.cachedUserInfo(model.targetId);
    return user ? user->portraitUri : "";
}

ChatConversationCell::ChatConversationCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    conversationTitle = std::make_shared<UILabel>();
    conversationTitle->setFont(UIFont::systemFontOfSize(16));
    messageTypeLabel = std::make_shared<UILabel>();
    messageTypeLabel->setFont(UIFont::systemFontOfSize(14));
    messageContentLabel = std::make_shared<UILabel>();
    messageContentLabel->setFont(UIFont::systemFontOfSize(14));
    messageContentLabel->setTextColor(UIColor::grayColor());
    messageCreatedTimeLabel = std::make_shared<UILabel>();
    messageCreatedTimeLabel->setFont(UIFont::systemFontOfSize(12));
    messageCreatedTimeLabel->setTextColor(UIColor::grayColor());
    for (const auto& label :
         {conversationTitle, messageTypeLabel, messageContentLabel, messageCreatedTimeLabel})
        contentView()->addSubview(label);
    headerImageView = std::make_shared<UIImageView>(CGRectMake(10, 10, 46, 46));
    contentView()->addSubview(headerImageView);
    // The badge is attached to the portrait, so the image view has to exist first.
    bubbleTipView = BadgeView::badgeViewWithParentView(headerImageView, BadgeView::Alignment::TopRight);
}

// Goes by calendar days, not elapsed hours: a message sent at 23:50 and looked at 00:10 already
// reads as yesterday's. A time on a later day than `now` gets the full date.
std::string ChatConversationCell::sentTimeText(Date sent, Date now) {
    Calendar calendar = Calendar::currentCalendar();
    if (calendar.isSameDay(sent, now)) return formatDate(sent, "HH:mm");
    if (calendar.isSameDay(sent, calendar.dateByAddingComponents({.day = -1}, now))) return "昨天";
    return formatDate(sent, "yyyy/MM/dd");
}

// Cells are reused, so every label, the portrait and the badge are set each time, to empty text
// where there is nothing to show; a value left unset would still be the previous row's.
void ChatConversationCell::setDataModel(const ChatConversation& model) {
    model_ = model;
    bool group = model.conversationType == ChatConversationType::Group;
    showChatPortrait(*headerImageView, portraitOf(model),
                     group ? kGroupPortraitPlaceholder : kPortraitPlaceholder,
                     ChatClient::shared().globalConversationAvatarStyle());
    conversationTitle->setText(titleOf(model));
    // The client leaves the type label empty; screens may mark a row there.
    messageTypeLabel->setText("");
    messageTypeLabel->setTextColor(UIColor::grayColor());
    const auto& latest = model.latestMessage;
    // A conversation may have no latest message, and a message no content; either leaves the line
    // empty.
    messageContentLabel->setText(latest && latest->content ? latest->content->conversationDigest() : "");
    // A sent time past the clock's range is shown as none at all.
    auto sent = latest ? Date::fromMillisecondsSince1970(latest->sentTime) : std::nullopt;
    messageCreatedTimeLabel->setText(sent ? sentTimeText(*sent, Date::now()) : "");
    bubbleTipView->setBadgeText(model.unreadMessageCount > 0 ? std::to_string(model.unreadMessageCount) : "");
    // The content label starts where the type label ends, so new text can move it.
    setNeedsLayout();
}

// Text starts at 66: the portrait's left edge 10, its width 46 and a gap of 10. At a width of 320
// the title runs from 66 to 246 and the time from 250 to 310. The content line also ends at 310
// whatever the type label's width, as that width is added to its start and taken off its length.
void ChatConversationCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    CGFloat width = contentView()->bounds().size.width;
    conversationTitle->setFrame(CGRectMake(66, 10, width - 140, 22));
    messageCreatedTimeLabel->setFrame(CGRectMake(width - 70, 10, 60, 18));
    CGSize type = messageTypeLabel->sizeThatFits({width, 20});
    messageTypeLabel->setFrame(CGRectMake(66, 38, type.width, 20));
    messageContentLabel->setFrame(CGRectMake(66 + type.width, 38, width - 76 - type.width, 20));
}

ChatConversationListViewController::ChatConversationListViewController(
    std::vector<ChatConversationType> display, std::vector<ChatConversationType> collection)
    : displayConversationTypes(std::move(display)), collectionConversationTypes(std::move(collection)) {}

ChatConversationListViewController::~ChatConversationListViewController() {
    // Set in viewDidLoad(), so a screen whose view never loaded has nothing to remove.
    if (observer_) ChatClient::shared().removeMessageObserver(observer_);
}

void ChatConversationListViewController::viewDidLoad() {
    // Needs the controller to be owned by a shared_ptr already, which is why this cannot move into
    // the constructor.
    auto self = std::static_pointer_cast<ChatConversationListViewController>(shared_from_this());
    conversationListTableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    conversationListTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth |
                                                   UIViewAutoresizingFlexibleHeight);
    conversationListTableView->registerClass<ChatConversationCell>(kCellIdentifier);
    conversationListTableView->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    conversationListTableView->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    view()->addSubview(conversationListTableView);
    // The client keeps the observer until the destructor removes it. A strong pointer in it would
    // keep the screen alive, and the destructor would never run.
    std::weak_ptr<ChatConversationListViewController> weak = self;
    observer_ = ChatClient::shared().addMessageObserver([weak](const ChatMessage& message) {
        // The client's thread: the rows are the main loop's.
        dispatchMain([weak, message] {
            auto screen = weak.lock();
            if (!screen) return;
            const auto& shown = screen->displayConversationTypes;
            if (std::find(shown.begin(), shown.end(), message.conversationType) == shown.end()) return;
            // The conversation is read again on the main loop instead of being built from the
            // message, so the row shows the client's state at that moment, unread count included.
            // If the client no longer has it, the rows stay as they are.
            if (auto model = ChatClient::shared().getConversation(message.conversationType, message.targetId))
                screen->refreshConversationTableViewWithConversationModel(*model);
        });
    });
}

void ChatConversationListViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    refreshConversationTableViewIfNeeded();
}

// Replaces the rows without comparing them to the old ones, which also discards the order that
// single-row updates gave them.
void ChatConversationListViewController::refreshConversationTableViewIfNeeded() {
    conversationListDataSource = ChatClient::shared().getConversationList(displayConversationTypes);
    conversationListTableView->reloadData();
    requestMissingInfo();
}

// Asks for each conversation once and notes it in `askedInfo_`, so the calls after every refresh
// do not repeat requests. An answer reloads the table without coming back here, so answers cannot
// set off further requests.
void ChatConversationListViewController::requestMissingInfo() {
    std::weak_ptr<ChatConversationListViewController> weak =
        std::static_pointer_cast<ChatConversationListViewController>(shared_from_this());
    // Answers come on the client's thread; the rows are the main loop's.
    auto reload = [weak](bool answered) {
        if (!answered) return;
        dispatchMain([weak] {
            if (auto screen = weak.lock()) screen->conversationListTableView->reloadData();
        });
    };
    auto& client = ChatClient::shared();
    for (const ChatConversation& model : conversationListDataSource) {
        bool group = model.conversationType == ChatConversationType::Group;
        bool recorded = group ? client.cachedGroupInfo(model.targetId).has_value()
                              : client.cachedUserInfo(model.targetId).has_value();
        // Both halves matter: a conversation with a title but no record still lacks its portrait,
        // and a record with an empty name still lacks its title.
        if (recorded && ChatConversationCell::titleOf(model) != model.targetId) continue;
        // Marked before the answer is known, so a failed request is not repeated until a new
        // message in that conversation clears the mark.
        if (!askedInfo_.insert({model.conversationType, model.targetId}).second) continue;
        if (group) {
            client.requestGroupInfo(model.targetId, [reload](std::optional<ChatGroupInfo> info) { reload(info.has_value()); });
        } else {
            client.requestUserInfo(model.targetId, [reload](std::optional<ChatUserInfo> info) { reload(info.has_value()); });
        }
    }
}

// Moves the conversation to the head of its group. With A and B on top, then C and D, a message in
// D gives A, B, D, C, and one in B gives B, A, C, D. A conversation not listed yet is simply
// inserted.
void ChatConversationListViewController::refreshConversationTableViewWithConversationModel(
    const ChatConversation& model) {
    auto& rows = conversationListDataSource;
    auto same = std::find_if(rows.begin(), rows.end(), [&](const ChatConversation& row) {
        return row.conversationType == model.conversationType && row.targetId == model.targetId;
    });
    if (same != rows.end()) rows.erase(same);
    // Lets requestMissingInfo() below ask again if the name or portrait is still missing.
    askedInfo_.erase({model.conversationType, model.targetId});
    // Searched after the erase, which invalidates earlier iterators. With no ordinary row, or no
    // rows at all, this is the end, and the insert appends.
    auto place =
        std::find_if(rows.begin(), rows.end(), [&](const ChatConversation& row) { return !row.isTop; });
    rows.insert(model.isTop ? rows.begin() : place, model);
    conversationListTableView->reloadData();
    requestMissingInfo();
}

// Called for a tap on a row that still exists; does nothing here.
void ChatConversationListViewController::onSelectedTableRow(const ChatConversation&, const NSIndexPath&) {}

void ChatConversationListViewController::willDisplayConversationTableCell(ChatConversationCell&,
                                                                          const NSIndexPath&) {}

int ChatConversationListViewController::tableViewNumberOfRowsInSection(UITableView&, int) {
    return static_cast<int>(conversationListDataSource.size());
}

std::shared_ptr<UITableViewCell> ChatConversationListViewController::tableViewCellForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
    // The cast holds because viewDidLoad() registers this identifier with ChatConversationCell.
    auto cell = std::static_pointer_cast<ChatConversationCell>(
        tableView.dequeueReusableCellWithIdentifier(kCellIdentifier, indexPath));
    // The sign is tested before the conversion, since -1 as size_t would be a huge index. A row
    // out of range returns the cell without giving it a model.
    if (indexPath.row >= 0 && static_cast<size_t>(indexPath.row) < conversationListDataSource.size())
        cell->setDataModel(conversationListDataSource[static_cast<size_t>(indexPath.row)]);
    return cell;
}

CGFloat ChatConversationListViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                             const NSIndexPath&) {
    return kRowHeight;
}

void ChatConversationListViewController::tableViewWillDisplayCell(UITableView&, UITableViewCell& cell,
                                                                  const NSIndexPath& indexPath) {
    // A cell of any other class is passed over, so the hook can count on the labels of a
    // ChatConversationCell.
    if (auto row = dynamic_cast<ChatConversationCell*>(&cell))
        willDisplayConversationTableCell(*row, indexPath);
}

void ChatConversationListViewController::tableViewDidSelectRowAtIndexPath(UITableView& tableView,
                                                                          const NSIndexPath& indexPath) {
    // Done before the range check, so the highlight goes away even when the row no longer exists.
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= conversationListDataSource.size()) return;
    // The handler gets a reference into the row vector, valid until the rows change; one that
    // refreshes the list has to copy the conversation first.
    onSelectedTableRow(conversationListDataSource[static_cast<size_t>(indexPath.row)], indexPath);
}
