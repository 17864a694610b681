/*
 * Builds a comment input bar from the frame given at construction and keeps its send button in
 * step with the field. A change in the field's text arrives as a notification and runs
 * textChange(), which reads the text afresh and sets the button's state and picture together. The
 * reply prompt touches the placeholder alone, so it never affects the button.
 */
#include "Views/CommentTextView.h"

namespace {

const char* const kSendImage = "fasong";
const char* const kSendLitImage = "fasongR";
constexpr CGFloat kFieldHeight = 34;

}  // namespace

// In a frame 320 wide the field spans x 8 to 268 and the button 275 to 309, which leaves 7 points
// between them.
CommentTextView::CommentTextView(CGRect frame)
    : UIView(frame),
      textField(std::make_shared<UITextField>(CGRectMake(8, 8, frame.size.width - 60, kFieldHeight))),
      sendButton(std::make_shared<UIButton>()) {
    setBackgroundColor(UIColor::colorWithRed(0.95, 0.95, 0.96, 1));

    textField->setBackgroundColor(UIColor::whiteColor());
    // Half the height, 17 for 34, makes both ends full semicircles.
    textField->layer().cornerRadius = kFieldHeight / 2;
    textField->layer().masksToBounds = true;
    textField->layer().borderWidth = 1;
    textField->layer().borderColor = UIColor::colorWithWhite(0.9, 1);
    textField->setKeyboardType(UIKeyboardType::Default);
    textField->setReturnKeyType(UIReturnKeyType::Send);
    // Greys out the keyboard's Send key while the field is empty, to match the send button.
    textField->setEnablesReturnKeyAutomatically(true);
    // Keeps the text off the field's rounded edge.
    textField->setLeftView(std::make_shared<UIView>(CGRectMake(0, 0, 10, kFieldHeight)));
    textField->setLeftViewMode(UITextFieldViewMode::Always);
    addSubview(textField);

    sendButton->setFrame(CGRectMake(frame.size.width - 45, 8, kFieldHeight, kFieldHeight));
    sendButton->setImage(UIImage::imageNamed(kSendImage), UIControlStateNormal);
    // The field starts empty and no change has been notified yet, so the button must start
    // disabled by hand.
    sendButton->setEnabled(false);
    addSubview(sendButton);

    // The observer is a member, so it ends with the bar.
    textChangeObserver_ = NotificationCenter::defaultCenter().addObserver(
        UITextFieldTextDidChangeNotification, textField, [this](const Notification&) { textChange(); });
}

void CommentTextView::textChange() {
    // Spaces count as text here, so a field of blanks enables the button.
    bool hasText = !textField->text().empty();
    sendButton->setEnabled(hasText);
    sendButton->setImage(UIImage::imageNamed(hasText ? kSendLitImage : kSendImage), UIControlStateNormal);
}

void CommentTextView::setReplyPrompt(const std::optional<std::string>& prompt) {
    if (prompt) {
        textField->setAttributedPlaceholder(
            NSAttributedString(*prompt, {UIColor::grayColor(), std::nullopt}));
    } else {
        textField->setAttributedPlaceholder(std::nullopt);
    }
}
