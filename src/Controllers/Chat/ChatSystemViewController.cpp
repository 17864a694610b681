/*
 * Adapts the library's conversation screen to update notices. Cells and sizes are chosen by the
 * same test, so a notice gets the update cell with its own height and other messages keep the
 * library's defaults.
 */
#include "Controllers/Chat/ChatSystemViewController.h"

#include "Views/Chat/SystemUpdateMessageCell.h"

namespace {

bool isUpdateNotice(const ChatMessageModelPtr& model) {
    return model && model->holds<SystemUpdateMessage>();
}

}  // namespace

void ChatSystemViewController::viewDidLoad() {
    ChatConversationViewController::viewDidLoad();
    removeInputBar();
    registerMessageCellClass<SystemUpdateMessageCell>(kUpdateCellIdentifier);
}

std::shared_ptr<ChatMessageBaseCell> ChatSystemViewController::cellForMessageAtIndexPath(
    const NSIndexPath& indexPath) {
    auto model = modelAt(indexPath);
    // Set on the model before the branch below, so the default cell also sees that received
    // messages show no nickname.
    if (model && !displayUserNameInCell && model->message.messageDirection == ChatMessageDirection::Receive)
        model->isDisplayNickname = false;
    if (!isUpdateNotice(model)) return defaultCellForMessageAtIndexPath(indexPath);
    auto cell = dequeueMessageCell(kUpdateCellIdentifier, indexPath);
    if (cell) cell->setDataModel(model);
    return cell;
}

CGSize ChatSystemViewController::sizeForMessageAtIndexPath(const NSIndexPath& indexPath) {
    auto model = modelAt(indexPath);
    if (!isUpdateNotice(model)) return defaultSizeForMessageAtIndexPath(indexPath);
    // The unchecked cast relies on isUpdateNotice having confirmed the content's type above.
    CGSize card = SystemUpdateMessageCell::getBackgroundViewSize(
        static_cast<SystemUpdateMessage&>(*model->message.content));
    // The row spans the table and is 40 points taller than its card: a card of 80 gives a row of
    // 120.
    return {conversationMessageTableView->frame().size.width, card.height + 40};
}
