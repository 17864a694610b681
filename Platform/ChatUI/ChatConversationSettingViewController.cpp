/*
 * Shows a one-row table and clears a conversation's stored messages through it. viewDidLoad makes
 * this controller the table's data source and delegate; a tap on the row opens an action sheet
 * that reports back here too, and the deletion happens only in actionSheetClickedButtonAtIndex.
 * The conversation is read from the public fields at that moment, not when the view loads.
 */
#include "Platform/ChatUI/ChatConversationSettingViewController.h"

#include "Platform/Chat/ChatClient.h"

namespace {

constexpr const char* kRowCell = "ChatSettingCell";

}  // namespace

ChatConversationSettingViewController::ChatConversationSettingViewController() {
    setTitle("聊天详情");
}

void ChatConversationSettingViewController::viewDidLoad() {
    auto table = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Grouped);
    table->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    table->registerClass<UITableViewCell>(kRowCell);
    // shared_from_this works only once a shared_ptr owns the controller, so this wiring cannot
    // move into the constructor.
    auto self = std::static_pointer_cast<ChatConversationSettingViewController>(shared_from_this());
    table->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    table->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    view()->addSubview(table);
}

int ChatConversationSettingViewController::tableViewNumberOfRowsInSection(UITableView&, int) {
    return 1;
}

std::shared_ptr<UITableViewCell> ChatConversationSettingViewController::tableViewCellForRowAtIndexPath(
    UITableView& tableView, const NSIndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kRowCell, indexPath);
    cell->textLabel()->setText(kClearRowText);
    return cell;
}

void ChatConversationSettingViewController::tableViewDidSelectRowAtIndexPath(UITableView& tableView,
                                                                             const NSIndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto& client = ChatClient::shared();
    auto sheet = std::make_shared<UIActionSheet>(
        client.localizedString("IsDeleteHistoryMsg"),
        std::static_pointer_cast<UIActionSheetDelegate>(
            std::static_pointer_cast<ChatConversationSettingViewController>(shared_from_this())),
        client.localizedString("Cancel"), client.localizedString("OK"), std::vector<std::string>{});
    sheet->showInView(view());
}

void ChatConversationSettingViewController::actionSheetClickedButtonAtIndex(UIActionSheet& sheet,
                                                                            long index) {
    // Any button but the destructive one, here Cancel, ends without clearing and without calling
    // clearHistoryCompletion. A confirmed attempt reports its result whether it succeeded or
    // failed.
    if (index != sheet.destructiveButtonIndex()) return;
    bool cleared = ChatClient::shared().clearMessages(conversationType, targetId);
    if (clearHistoryCompletion) clearHistoryCompletion(cleared);
}
