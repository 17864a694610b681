#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Chat/ChatClient.h"
#include "Platform/ChatUI/ChatLocationPickerViewController.h"
#include "Platform/ChatUI/ChatMessageCell.h"
#include "Platform/ChatUI/ChatPluginBoardView.h"
#include "Platform/UIKit/AssetPickerController.h"
#include "Platform/UIKit/KeyboardObservers.h"
#include "Platform/UIKit/UIImagePickerController.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UITextField.h"
#include "Platform/UIKit/UIViewController.h"

// The client's conversation screen: the messages of one conversation, newest last and in view at
// the opening, an input bar whose return key sends the text, and the "+" board (album, camera,
// location). Opening it marks the conversation read; messages that arrive for it while it lives
// are added. A message larger than the service takes is refused with an alert before it shows,
// and the typed text stays. A sent message shows whether it is through; a tap on the mark of a
// failed one sends it again. A sender whose name or portrait the client does not know is asked
// after, and named and shown once it answers.
//
// Screens specialise it through the hooks below: a cell class per object name, the cell and size
// of each message, taps and long touches on message content, board taps, and the hook that runs
// before the input text changes.
class ChatConversationViewController : public UIViewController,
                                       public UITableViewDataSource,
                                       public UITableViewDelegate,
                                       public UITextFieldDelegate,
                                       public ChatMessageCellDelegate,
                                       public ChatLocationPickerViewController::Delegate,
                                       public AssetPickerControllerDelegate,
                                       public UIImagePickerControllerDelegate {
public:
    // The input field's hint, by which a person finds it.
    static constexpr const char* kInputHint = "输入消息";
    static constexpr const char* kTooLargeText = "消息过长，无法发送";
    static constexpr const char* kNoCameraText = "你没有摄像头";
    static constexpr const char* kUnreadablePictureText = "图片无法读取，未发送";
    static constexpr const char* kUnstorablePictureText = "图片无法保存，未发送";
    static constexpr CGFloat kInputBarHeight = 50;
    static constexpr const char* kDefaultCellIdentifier = "ChatDefaultMessageCell";

    ChatConversationViewController() = default;
    ChatConversationViewController(ChatConversationType type, std::string targetId);
    ~ChatConversationViewController() override;

    ChatConversationType conversationType = ChatConversationType::Private;
    std::string targetId;
    std::string userName;
    bool displayUserNameInCell = true;

    std::shared_ptr<UITableView> conversationMessageTableView;
    std::vector<ChatMessageModelPtr> conversationDataRepository;
    std::shared_ptr<UIView> chatSessionInputBarControl;
    std::shared_ptr<UITextField> inputTextView;
    std::shared_ptr<ChatPluginBoardView> pluginBoardView;

    void viewDidLoad() override;
    // A conversation opens at its newest message, laid out as it will show.
    void viewWillAppear(bool animated) override;

    // Cells: a class per object name, dequeued with dequeueMessageCell().
    template <class Cell>
    void registerMessageCellClass(const std::string& objectName) {
        conversationMessageTableView->registerClass<Cell>(objectName);
    }
    std::shared_ptr<ChatMessageBaseCell> dequeueMessageCell(const std::string& identifier,
                                                            const NSIndexPath& indexPath);
    virtual std::shared_ptr<ChatMessageBaseCell> cellForMessageAtIndexPath(const NSIndexPath& indexPath);
    virtual CGSize sizeForMessageAtIndexPath(const NSIndexPath& indexPath);
    // The client's own cell and size.
    std::shared_ptr<ChatMessageBaseCell> defaultCellForMessageAtIndexPath(const NSIndexPath& indexPath);
    CGSize defaultSizeForMessageAtIndexPath(const NSIndexPath& indexPath);

    // Taps: the client shows nothing more for a tapped message and ignores long touches.
    void didTapMessageCell(const ChatMessageModelPtr& model) override;
    void didLongTouchMessageCell(const ChatMessageModelPtr& model,
                                 const std::shared_ptr<UIView>& view) override;
    void didTapMessageFailedStatus(const ChatMessageModelPtr& model) override;
    // 1001 opens the device's photo album and 1002 its camera (or says there is none); the picture
    // chosen is sent as an image message. 1003 pushes the client's location picker.
    virtual void pluginBoardViewClickedItemWithTag(int tag);
    // Asked before every change of the input text, the return key that sends included.
    virtual bool inputTextViewShouldChangeTextInRange(NSRange range, const std::string& text);
    // Every change of the input text a person makes.
    virtual void inputTextDidChange(const std::string& text);
    // Replaces the input text without telling inputTextDidChange().
    void setInputText(const std::string& text);

    void removeInputBar();
    void showPluginBoard(bool shown);

    // Each adds the message to the list and returns it; a message too large is refused instead
    // (an alert says so) and comes back without an id.
    ChatMessage sendMessage(ChatMessageContentPtr content, const std::string& pushContent);
    ChatMessage sendImageMessage(std::shared_ptr<ChatImageMessage> content, const std::string& pushContent);
    // Drops every message from the list (not from the client).
    void removeAllMessages();

    // The place a person chose in the client's picker: sent as a location message.
    void locationPickerDidSelectLocation(ChatLocationPickerViewController& picker,
                                         const ChatLocationPickerViewController::Place& place) override;

    void assetPickerControllerDidFinishPickingAssets(AssetPickerController& picker,
                                                     const std::vector<PhotoAsset>& assets) override;
    void imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                            const Value& info) override;
    void imagePickerControllerDidCancel(UIImagePickerController& picker) override;

    int tableViewNumberOfRowsInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView,
                                                                    const NSIndexPath& indexPath) override;
    CGFloat tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    bool textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldReturn(UITextField& textField) override;

    std::string className() const override { return "ChatConversationViewController"; }

protected:
    ChatMessageModelPtr modelAt(const NSIndexPath& indexPath) const;
    void appendMessage(const ChatMessage& message);
    bool showsMessage(int64_t messageId) const;

private:
    // Shows the newest messages at the end of the list, as a new message and the board do.
    void scrollToLatestMessage();
    void loadMessages();
    ChatMessageModelPtr makeModel(const ChatMessage& message);
    // Asks the client once about a sender whose name or portrait it did not know.
    void askAboutSender(const std::string& senderUserId);
    // Fills in what the sender's messages were shown without.
    void learnAboutSender(const std::string& senderUserId, const ChatUserInfo& info);
    void showSentStatus(const ChatMessage& message);
    void buildInputBar();
    // The list, the input bar and the board laid out above what takes the bottom of the screen:
    // the keyboard, else the board when it shows.
    void layoutAboveKeyboard();
    void observeKeyboard();
    void openAlbum();
    void openCamera();
    // Sends the picture as an image message; tells when there is none to send.
    void sendPicture(const UIImagePtr& image);
    // Tells the person when the content is too large to send; true then.
    bool refusesTooLarge(ChatMessageContent& content);

    ChatClient::MessageObserverId observer_ = 0;
    ChatClient::MessageObserverId sentObserver_ = 0;
    std::set<std::string> sendersAsked_;
    KeyboardObservers keyboardObservers_;
    CGFloat keyboardHeight_ = 0;
    bool shownOnce_ = false;
};
