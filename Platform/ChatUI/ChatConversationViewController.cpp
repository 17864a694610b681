/*
 * Runs one conversation's screen: it keeps the messages as models, oldest first, in
 * conversationDataRepository, shows them as table rows, and sends text, pictures and places. A
 * row's number is its position in the repository, and a change to a model shows only after
 * reloadData. Client callbacks for new messages, send results and sender records are passed to the
 * main loop before they touch the list, and hold the screen weakly, so one already gone is
 * skipped. A sent message is appended from what the client returns, without waiting for an
 * observer.
 */
#include "Platform/ChatUI/ChatConversationViewController.h"

#include <algorithm>

#include "Platform/Chat/ChatImagePicture.h"
#include "Platform/Components/CallRecorder.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UIAlertView.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UINavigationController.h"

namespace {

// As many as the screen shows at its opening; older ones stay with the client.
constexpr size_t kMessagesShown = 100;
// Used both for the board's own frame and for the room layoutAboveKeyboard leaves under the input
// bar. If the two differed, the bar would overlap the board or float above it.
constexpr CGFloat kPluginBoardHeight = 140;

void showChatAlert(const std::string& message) {
    std::make_shared<UIAlertView>("提示", message, nullptr, "确定", std::vector<std::string>{})->show();
}

// The name carried by the message wins over the client's record. An empty result tells makeModel
// that the sender still has to be asked about.
std::string senderNameOf(const ChatMessage& message) {
    if (message.content && message.content->senderUserInfo && !message.content->senderUserInfo->name.empty())
        return message.content->senderUserInfo->name;
    return ChatClient::shared().senderName(message.senderUserId).value_or("");
}

// The record a message carries shows its sender's portrait when it is the sender's own; else
// what the sources answered for the sender, else the user's own record.
std::string senderPortraitOf(const ChatMessage& message) {
    const std::string& sender = message.senderUserId;
    // The conditional makes a temporary optional, which the const reference keeps alive, so a
    // message without content reads like one without a record.
    const auto& attached = message.content ? message.content->senderUserInfo : std::nullopt;
    // A record without an id counts as the sender's own, while one naming somebody else is passed
    // over.
    if (attached && (attached->userId.empty() || attached->userId == sender) &&
        !attached->portraitUri.empty())
        return attached->portraitUri;
    auto& client = ChatClient::shared();
    std::optional<ChatUserInfo> known;
    if (message.conversationType == ChatConversationType::Group)
        known = client.cachedGroupMemberInfo(sender, message.targetId);
    // A record without a portrait does not end the search. A group member record with a name but
    // no portrait, for example, gives way to the general user record, and that in turn to the
    // current user's.
    if (!known || known->portraitUri.empty()) known = client.cachedUserInfo(sender);
    if (!known || known->portraitUri.empty()) {
        known = client.currentUserInfo();
        // The current user's portrait must not appear beside another person's message, so the
        // record is dropped unless the ids match.
        if (known && known->userId != sender) known.reset();
    }
    return known ? known->portraitUri : "";
}

// Any cached record counts here, even one with empty fields. A record that exists but lacks a
// portrait is thus told apart from no record at all.
bool isSenderRecorded(const ChatMessage& message) {
    auto& client = ChatClient::shared();
    if (client.cachedUserInfo(message.senderUserId)) return true;
    return message.conversationType == ChatConversationType::Group &&
           client.cachedGroupMemberInfo(message.senderUserId, message.targetId);
}

}  // namespace

ChatConversationViewController::ChatConversationViewController(ChatConversationType type, std::string target)
    : conversationType(type), targetId(std::move(target)) {}

ChatConversationViewController::~ChatConversationViewController() {
    // An id of zero means there is no observer to remove. The callbacks hold weak pointers only,
    // so a registered observer does not keep the screen alive and this destructor can run.
    if (observer_) ChatClient::shared().removeMessageObserver(observer_);
    if (sentObserver_) ChatClient::shared().removeMessageObserver(sentObserver_);
}

void ChatConversationViewController::viewDidLoad() {
    CGSize size = view()->bounds().size;
    auto self = std::static_pointer_cast<ChatConversationViewController>(shared_from_this());
    // The messages fill the view down to the input bar; a translucent bar above insets them.
    conversationMessageTableView = std::make_shared<UITableView>(
        CGRectMake(0, 0, size.width, size.height - kInputBarHeight), UITableViewStyle::Plain);
    conversationMessageTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth |
                                                      UIViewAutoresizingFlexibleHeight);
    conversationMessageTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    // Must come before the first reload, because defaultCellForMessageAtIndexPath dequeues its
    // cells by this identifier.
    conversationMessageTableView->registerClass<ChatDefaultMessageCell>(kDefaultCellIdentifier);
    conversationMessageTableView->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    conversationMessageTableView->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    view()->addSubview(conversationMessageTableView);
    buildInputBar();
    observeKeyboard();

    // Observed before the stored messages are read, so that one stored meanwhile is not missed;
    // one that is both read and announced shows once.
    std::weak_ptr<ChatConversationViewController> weak = self;
    observer_ = ChatClient::shared().addMessageObserver([weak](const ChatMessage& message) {
        // The client's thread: the list is the main loop's.
        dispatchMain([weak, message] {
            // The checks run on the main loop, not in the client's callback, so they see the list
            // as it is now. A message that loadMessages has read in the meantime is already in the
            // repository, and showsMessage keeps it from getting a second row.
            auto screen = weak.lock();
            if (!screen || message.conversationType != screen->conversationType ||
                message.targetId != screen->targetId || screen->showsMessage(message.messageId))
                return;
            // Read only where it shows: a screen kept after it was left, or covered by another,
            // leaves it unread until it appears again.
            if (screen->isOnScreen())
                ChatClient::shared().clearMessagesUnreadStatus(screen->conversationType, screen->targetId);
            screen->appendMessage(message);
        });
    });
    sentObserver_ = ChatClient::shared().addSentMessageObserver([weak](const ChatMessage& message) {
        dispatchMain([weak, message] {
            if (auto screen = weak.lock()) screen->showSentStatus(message);
        });
    });
    loadMessages();
}

void ChatConversationViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    // Covers the messages that arrived while the screen was hidden, which the observer appended
    // but left unread.
    ChatClient::shared().clearMessagesUnreadStatus(conversationType, targetId);
    // Only the first appearance jumps to the end. Coming back from another screen, such as the
    // location picker, does not move the list from here.
    if (shownOnce_) return;
    shownOnce_ = true;
    scrollToLatestMessage();
}

void ChatConversationViewController::showSentStatus(const ChatMessage& message) {
    for (const auto& model : conversationDataRepository) {
        // The observer is registered without naming a conversation, so the target and kind are
        // compared as well as the id. A result that matches no row changes nothing and causes no
        // reload.
        if (model->message.messageId != message.messageId || model->message.targetId != message.targetId ||
            model->message.conversationType != message.conversationType)
            continue;
        model->message.sentStatus = message.sentStatus;
        conversationMessageTableView->reloadData();
        return;
    }
}

void ChatConversationViewController::didTapMessageFailedStatus(const ChatMessageModelPtr& model) {
    // Without a result the row keeps its present status. Otherwise the existing model is updated
    // in place, so the message stays where it is and no second row is added.
    auto resent = ChatClient::shared().resendMessage(model->message);
    if (!resent) return;
    model->message.sentStatus = resent->sentStatus;
    conversationMessageTableView->reloadData();
}

ChatMessageModelPtr ChatConversationViewController::makeModel(const ChatMessage& message) {
    auto model = std::make_shared<ChatMessageModel>(message);
    // The model starts with what is known now, and learnAboutSender fills the blanks later. A
    // sender with a name but no portrait is asked about only if no record is cached; a sender
    // without a name is asked about in either case.
    model->senderName = senderNameOf(message);
    model->portraitUri = senderPortraitOf(message);
    // A sender whose record the sources answered without a portrait has none: asking again would
    // ask every screen after the first.
    if (model->senderName.empty() || (model->portraitUri.empty() && !isSenderRecorded(message)))
        askAboutSender(message.senderUserId);
    return model;
}

void ChatConversationViewController::askAboutSender(const std::string& senderUserId) {
    // The second member of insert's result is false when the id was already in the set, so one
    // screen asks about a sender at most once, even if all 100 loaded messages are theirs. An
    // empty id is not asked about.
    if (senderUserId.empty() || !sendersAsked_.insert(senderUserId).second) return;
    std::weak_ptr<ChatConversationViewController> weak =
        std::static_pointer_cast<ChatConversationViewController>(shared_from_this());
    // The client's thread, maybe more than once (a source may answer from what it has, then
    // from its server).
    auto answered = [weak, senderUserId](const std::optional<ChatUserInfo>& info) {
        // An answer with neither a name nor a portrait could fill nothing, so it does not trouble
        // the main loop.
        if (!info || (info->name.empty() && info->portraitUri.empty())) return;
        // The record is copied into the closure, because the reference is good only for the length
        // of this callback while the closure may run later.
        dispatchMain([weak, senderUserId, info = *info] {
            if (auto screen = weak.lock()) screen->learnAboutSender(senderUserId, info);
        });
    };
    auto& client = ChatClient::shared();
    if (conversationType == ChatConversationType::Group) {
        client.requestGroupMemberInfo(senderUserId, targetId, answered);
    } else {
        client.requestUserInfo(senderUserId, answered);
    }
}

void ChatConversationViewController::learnAboutSender(const std::string& senderUserId,
                                                      const ChatUserInfo& info) {
    bool learnt = false;
    // Fills blanks only, so what a row already shows is not replaced by a later answer. If the
    // name is known and the portrait is empty, an answer with both changes just the portrait.
    auto fill = [&learnt](std::string& known, const std::string& answered) {
        if (!known.empty() || answered.empty()) return;
        known = answered;
        learnt = true;
    };
    for (const auto& model : conversationDataRepository) {
        if (model->message.senderUserId != senderUserId) continue;
        fill(model->senderName, info.name);
        fill(model->portraitUri, info.portraitUri);
    }
    // One reload serves all the sender's rows, and a repeated answer that brings nothing new
    // causes none.
    if (learnt) conversationMessageTableView->reloadData();
}

void ChatConversationViewController::buildInputBar() {
    CGSize size = view()->bounds().size;
    const auto keptAtBottom = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin;
    chatSessionInputBarControl =
        std::make_shared<UIView>(CGRectMake(0, size.height - kInputBarHeight, size.width, kInputBarHeight));
    chatSessionInputBarControl->setAutoresizingMask(keptAtBottom);
    chatSessionInputBarControl->setBackgroundColor(UIColor::colorWithWhite(0.96, 1));
    inputTextView = std::make_shared<UITextField>(CGRectMake(8, 8, size.width - 60, kInputBarHeight - 16));
    inputTextView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    inputTextView->setPlaceholder(kInputHint);
    inputTextView->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(
        std::static_pointer_cast<ChatConversationViewController>(shared_from_this())));
    // The controls and the board belong to this controller, so closures holding it strongly would
    // form a cycle and the screen would never be freed.
    std::weak_ptr<ChatConversationViewController> weak =
        std::static_pointer_cast<ChatConversationViewController>(shared_from_this());
    inputTextView->addTarget(
        nullptr,
        [weak](const auto&) {
            if (auto self = weak.lock()) self->inputTextDidChange(self->inputTextView->text());
        },
        UIControlEventEditingChanged);
    chatSessionInputBarControl->addSubview(inputTextView);
    auto plus = UIButton::buttonWithType(UIButtonType::Custom);
    plus->setFrame(CGRectMake(size.width - 44, 8, 36, 34));
    plus->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    plus->setTitle("+", UIControlStateNormal);
    plus->addTarget(
        nullptr,
        [weak](const auto&) {
            // The board's present hidden state is passed as the wanted shown state, which makes
            // the button a toggle.
            if (auto self = weak.lock()) self->showPluginBoard(self->pluginBoardView->isHidden());
        },
        UIControlEventTouchUpInside);
    chatSessionInputBarControl->addSubview(plus);
    view()->addSubview(chatSessionInputBarControl);

    // The board lies over the bar's resting place and is added after it, so it starts hidden.
    // showPluginBoard moves the bar up when the board appears.
    pluginBoardView = std::make_shared<ChatPluginBoardView>(
        CGRectMake(0, size.height - kPluginBoardHeight, size.width, kPluginBoardHeight));
    pluginBoardView->setAutoresizingMask(keptAtBottom);
    pluginBoardView->setBackgroundColor(UIColor::whiteColor());
    pluginBoardView->setHidden(true);
    pluginBoardView->itemTapped = [weak](int tag) {
        if (auto self = weak.lock()) self->pluginBoardViewClickedItemWithTag(tag);
    };
    view()->addSubview(pluginBoardView);
}

void ChatConversationViewController::loadMessages() {
    auto& client = ChatClient::shared();
    auto latest = client.getLatestMessages(conversationType, targetId, kMessagesShown);
    conversationDataRepository.clear();
    // Walked backwards so that the latest message takes the last row, the same end where
    // appendMessage adds new ones.
    for (auto it = latest.rbegin(); it != latest.rend(); ++it)
        conversationDataRepository.push_back(makeModel(*it));
    client.clearMessagesUnreadStatus(conversationType, targetId);
    conversationMessageTableView->reloadData();
}

bool ChatConversationViewController::showsMessage(int64_t messageId) const {
    // An id of zero identifies no message, so it never counts as shown. Otherwise two messages
    // without an id would be taken for the same one.
    return messageId != 0 && std::any_of(conversationDataRepository.begin(), conversationDataRepository.end(),
                                         [messageId](const auto& model) { return model->message.messageId == messageId; });
}

void ChatConversationViewController::appendMessage(const ChatMessage& message) {
    conversationDataRepository.push_back(makeModel(message));
    conversationMessageTableView->reloadData();
    scrollToLatestMessage();
}

void ChatConversationViewController::scrollToLatestMessage() {
    // The furthest offset depends on the laid-out content. After a reload the new rows must be
    // laid out first, or the scroll could stop at the old end.
    conversationMessageTableView->layoutIfNeeded();
    CGPoint end = conversationMessageTableView->maximumContentOffset();
    conversationMessageTableView->setContentOffset({conversationMessageTableView->contentOffset().x, end.y});
}

// Without the input bar the messages reach the view's bottom.
void ChatConversationViewController::removeInputBar() {
    if (chatSessionInputBarControl) chatSessionInputBarControl->removeFromSuperview();
    if (pluginBoardView) pluginBoardView->removeFromSuperview();
    CGRect list = conversationMessageTableView->frame();
    // Measured from the list's own top edge, so a list starting at 0 in a view 568 high becomes
    // 568 high.
    list.size.height = view()->bounds().size.height - list.origin.y;
    conversationMessageTableView->setFrame(list);
}

// The board takes the bottom of the list, as the keyboard does: the list ends above it, showing
// its latest messages. The two never show at once.
void ChatConversationViewController::showPluginBoard(bool shown) {
    // Hidden and shown are opposites, so unequal values mean the board is already in the wanted
    // state. With a hidden board and shown true, both are true and the work goes on.
    if (!pluginBoardView || pluginBoardView->isHidden() != shown) return;
    // The keyboard's hide notification may come before or after the layout below. Both paths
    // compute from the current state, so the bar ends in the same place.
    if (shown && inputTextView) inputTextView->resignFirstResponder();
    pluginBoardView->setHidden(!shown);
    layoutAboveKeyboard();
    if (shown) scrollToLatestMessage();
}

void ChatConversationViewController::observeKeyboard() {
    std::weak_ptr<ChatConversationViewController> weak =
        std::static_pointer_cast<ChatConversationViewController>(shared_from_this());
    keyboardObservers_.observe(
        [weak](const Notification& n) {
            auto self = weak.lock();
            // Only a keyboard raised for this screen's own field moves the bar. One opened for a
            // field elsewhere is ignored.
            if (!self || !self->inputTextView || !self->inputTextView->isFirstResponder()) return;
            self->keyboardHeight_ = keyboardHeight(n);
            // Hidden before the layout, which subtracts the keyboard and the board alike. With
            // both counted, the bar would stand 140 too high.
            if (self->pluginBoardView) self->pluginBoardView->setHidden(true);
            self->layoutAboveKeyboard();
            self->scrollToLatestMessage();
        },
        [weak](const Notification&) {
            auto self = weak.lock();
            // A height still at zero means no keyboard was taken into account, so there is nothing
            // to put back.
            if (!self || self->keyboardHeight_ == 0) return;
            self->keyboardHeight_ = 0;
            self->layoutAboveKeyboard();
        });
}

void ChatConversationViewController::layoutAboveKeyboard() {
    // Once removeInputBar has run, the bar has no superview and the list must keep its full
    // height. Without this check a layout would cut the list short for a bar that is no longer
    // there.
    if (!chatSessionInputBarControl || !chatSessionInputBarControl->superview()) return;
    CGSize size = view()->bounds().size;
    bool board = pluginBoardView && !pluginBoardView->isHidden();
    // The line on which the bar stands, with the list ending at the bar's top. In a view 568 high,
    // a keyboard of 216 without the board gives 352, and the board without a keyboard gives 428.
    CGFloat bottom = size.height - keyboardHeight_ - (board ? kPluginBoardHeight : 0);
    chatSessionInputBarControl->setFrame(
        CGRectMake(0, bottom - kInputBarHeight, size.width, kInputBarHeight));
    CGRect list = conversationMessageTableView->frame();
    list.size.height = bottom - kInputBarHeight - list.origin.y;
    conversationMessageTableView->setFrame(list);
}

void ChatConversationViewController::removeAllMessages() {
    // Empties the models only. The table learns of it at its next reloadData, and until then
    // modelAt answers null for the old rows.
    conversationDataRepository.clear();
}

ChatMessageModelPtr ChatConversationViewController::modelAt(const NSIndexPath& indexPath) const {
    // The negative test must come first, since a negative row cast to size_t would become a huge
    // number. A row outside the repository yields null.
    if (indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= conversationDataRepository.size())
        return nullptr;
    return conversationDataRepository[static_cast<size_t>(indexPath.row)];
}

std::shared_ptr<ChatMessageBaseCell> ChatConversationViewController::dequeueMessageCell(
    const std::string& identifier, const NSIndexPath& indexPath) {
    // A cell that is not a message cell becomes null here, and callers must check for it.
    auto cell = std::dynamic_pointer_cast<ChatMessageBaseCell>(
        conversationMessageTableView->dequeueReusableCellWithIdentifier(identifier, indexPath));
    if (!cell) return nullptr;
    // Set at every dequeue, because a reused cell arrives with whatever it was given before. This
    // is how its taps reach the screen.
    cell->delegate = std::static_pointer_cast<ChatConversationViewController>(shared_from_this());
    return cell;
}

std::shared_ptr<ChatMessageBaseCell> ChatConversationViewController::defaultCellForMessageAtIndexPath(
    const NSIndexPath& indexPath) {
    auto cell = dequeueMessageCell(kDefaultCellIdentifier, indexPath);
    if (cell) cell->setDataModel(modelAt(indexPath));
    return cell;
}

CGSize ChatConversationViewController::defaultSizeForMessageAtIndexPath(const NSIndexPath& indexPath) {
    auto model = modelAt(indexPath);
    // A missing model or empty content makes the cast null and gets the ordinary height of 76;
    // only a picture message gets 156.
    bool picture = model && std::dynamic_pointer_cast<ChatImageMessage>(model->message.content);
    return {conversationMessageTableView->frame().size.width, picture ? 156.0 : 76.0};
}

// The table takes a row's cell from here and its height from sizeForMessageAtIndexPath. A change
// to one for some kind of message needs a matching change to the other.
std::shared_ptr<ChatMessageBaseCell> ChatConversationViewController::cellForMessageAtIndexPath(
    const NSIndexPath& indexPath) {
    return defaultCellForMessageAtIndexPath(indexPath);
}

CGSize ChatConversationViewController::sizeForMessageAtIndexPath(const NSIndexPath& indexPath) {
    return defaultSizeForMessageAtIndexPath(indexPath);
}

void ChatConversationViewController::didTapMessageCell(const ChatMessageModelPtr&) {}

void ChatConversationViewController::didLongTouchMessageCell(const ChatMessageModelPtr&,
                                                             const std::shared_ptr<UIView>&) {}

void ChatConversationViewController::pluginBoardViewClickedItemWithTag(int tag) {
    switch (tag) {
        case ChatPluginBoardView::kAlbumTag:
            CallRecorder::shared().record("Chat", "openAlbum");
            openAlbum();
            break;
        case ChatPluginBoardView::kCameraTag:
            CallRecorder::shared().record("Chat", "openCamera");
            openCamera();
            break;
        case ChatPluginBoardView::kLocationTag:
            // Without a navigation controller there is nothing to push onto, so the tap has no
            // effect. The picker answers through locationPickerDidSelectLocation, which also pops
            // it.
            if (auto navigation = navigationController()) {
                auto picker = std::make_shared<ChatLocationPickerViewController>();
                picker->delegate =
                    std::static_pointer_cast<ChatConversationViewController>(shared_from_this());
                navigation->pushViewController(picker, true);
            }
            break;
        default:
            break;
    }
}

void ChatConversationViewController::openAlbum() {
    auto picker = std::make_shared<AssetPickerController>();
    // Matches assetPickerControllerDidFinishPickingAssets, which sends only the first asset; a
    // higher limit would let the user choose pictures that are then dropped.
    picker->maximumNumberOfSelection = 1;
    picker->assetsFilter = AssetsFilter::AllPhotos;
    picker->setDelegate(std::static_pointer_cast<ChatConversationViewController>(shared_from_this()));
    presentViewController(picker, true);
}

void ChatConversationViewController::openCamera() {
    // Asked before a picker is made, so a device without a camera gets an alert in place of a
    // picker that could not open its source.
    if (!UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType::Camera)) {
        showChatAlert(kNoCameraText);
        return;
    }
    auto picker = std::make_shared<UIImagePickerController>();
    picker->sourceType = UIImagePickerControllerSourceType::Camera;
    picker->setDelegate(std::static_pointer_cast<ChatConversationViewController>(shared_from_this()));
    presentViewController(picker, true);
}

void ChatConversationViewController::assetPickerControllerDidFinishPickingAssets(
    AssetPickerController&, const std::vector<PhotoAsset>& assets) {
    // front() on an empty vector is undefined, so finishing without a choice must be tested for
    // and sends nothing.
    if (!assets.empty()) sendPicture(assets.front().fullScreenImage());
}

void ChatConversationViewController::imagePickerControllerDidFinishPickingMediaWithInfo(
    UIImagePickerController& picker, const Value& info) {
    // The picker is told to leave before the picture is handled, as sendPicture may put up an
    // alert of its own.
    picker.dismissViewControllerAnimated(true);
    sendPicture(info[UIImagePickerControllerOriginalImage].objectAs<UIImage>());
}

void ChatConversationViewController::imagePickerControllerDidCancel(UIImagePickerController& picker) {
    picker.dismissViewControllerAnimated(true);
}

void ChatConversationViewController::sendPicture(const UIImagePtr& image) {
    // A picture past the decoding limits reads as none.
    auto kept = keepChatPicture(image);
    if (kept.failure != ChatPictureFailure::none) {
        showChatAlert(kept.failure == ChatPictureFailure::unreadable ? kUnreadablePictureText
                                                                     : kUnstorablePictureText);
        return;
    }
    sendImageMessage(kept.message, "");
}

// True means the content was refused and the user has already been told, so a caller just stops.
bool ChatConversationViewController::refusesTooLarge(ChatMessageContent& content) {
    if (!ChatClient::shared().isTooLargeToSend(content)) return false;
    showChatAlert(kTooLargeText);
    return true;
}

void ChatConversationViewController::locationPickerDidSelectLocation(
    ChatLocationPickerViewController&, const ChatLocationPickerViewController::Place& place) {
    auto location = std::make_shared<ChatLocationMessage>();
    location->latitude = place.latitude;
    location->longitude = place.longitude;
    location->locationName = place.name;
    // Sent while the picker still covers this screen. The row is appended and scrolled to before
    // the pop uncovers the list.
    sendMessage(location, "");
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

bool ChatConversationViewController::inputTextViewShouldChangeTextInRange(NSRange, const std::string&) {
    // Accepts each edit. Besides real edits, textFieldShouldReturn calls this with a newline and
    // does not use the answer.
    return true;
}

void ChatConversationViewController::inputTextDidChange(const std::string&) {}

void ChatConversationViewController::setInputText(const std::string& text) {
    inputTextView->setText(text);
}

ChatMessage ChatConversationViewController::sendMessage(ChatMessageContentPtr content, const std::string&) {
    // Must run before the content is moved away below. A refusal returns a default message, whose
    // zero id tells textFieldShouldReturn that nothing was sent.
    if (content && refusesTooLarge(*content)) return {};
    ChatMessage sent = ChatClient::shared().sendMessage(conversationType, targetId, std::move(content));
    // The client's returned message is shown, not the bare content, because its id is what
    // showSentStatus later matches.
    appendMessage(sent);
    return sent;
}

ChatMessage ChatConversationViewController::sendImageMessage(std::shared_ptr<ChatImageMessage> content,
                                                             const std::string&) {
    // Follows the same steps as sendMessage but hands the picture to the client's separate image
    // call. Null content skips the size check in both.
    if (content && refusesTooLarge(*content)) return {};
    ChatMessage sent = ChatClient::shared().sendImageMessage(conversationType, targetId, std::move(content));
    appendMessage(sent);
    return sent;
}

int ChatConversationViewController::tableViewNumberOfRowsInSection(UITableView&, int) {
    // Must equal the repository's size, as modelAt uses the row number directly as an index.
    return static_cast<int>(conversationDataRepository.size());
}

std::shared_ptr<UITableViewCell> ChatConversationViewController::tableViewCellForRowAtIndexPath(
    UITableView&, const NSIndexPath& indexPath) {
    auto cell = cellForMessageAtIndexPath(indexPath);
    // A null from cellForMessageAtIndexPath is replaced by the default cell, so a message it has
    // no cell for still gets a row.
    return cell ? cell : defaultCellForMessageAtIndexPath(indexPath);
}

CGFloat ChatConversationViewController::tableViewHeightForRowAtIndexPath(UITableView&,
                                                                         const NSIndexPath& indexPath) {
    return sizeForMessageAtIndexPath(indexPath).height;
}

bool ChatConversationViewController::textFieldShouldChangeCharactersInRange(UITextField&, NSRange range,
                                                                            const std::string& replacement) {
    return inputTextViewShouldChangeTextInRange(range, replacement);
}

bool ChatConversationViewController::textFieldShouldReturn(UITextField& field) {
    std::string text = field.text();
    // Presents the return key as a newline inserted at the end; for the text "hello" the range is
    // {5, 0}. It comes before the empty test, so a press in an empty field is heard too. The text
    // was copied beforehand, so changing the field here does not change what is sent.
    inputTextViewShouldChangeTextInRange({text.size(), 0}, "\n");
    if (text.empty()) return false;
    // A refused text stays in the field, to be shortened.
    if (sendMessage(std::make_shared<ChatTextMessage>(text), "").messageId == 0) return false;
    // Cleared only after the message has an id, so the user's words are not lost when sending is
    // refused.
    field.setText("");
    return false;
}
