/*
 * Keeps one line of text together with its editing state, and reports a person's changes to the
 * delegate, the control's actions and the notification center. Typed, pasted and deleted text
 * meets in replace, which asks the delegate before it edits; the clear button takes its own path
 * through tapClearButton. The text and editing_ together decide which side views show, so a change
 * to either is followed by updateSideViews. Ranges count UTF-16 units, so textUnits_ has to match
 * text_ after each edit.
 */
#include "Platform/UIKit/UITextField.h"

#include <algorithm>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UITextFieldNotifications.h"
#include "Platform/UIKit/UIWindow.h"

namespace {

const std::string kSecureDot = "●";
constexpr CGFloat kClearButtonWidth = 30;

// The field's line already says that the clear button shows, so the button adds no line.
class TextFieldClearButton : public UIButton {
public:
    TextFieldClearButton() : UIButton(UIButtonType::Custom) {
        setAccessibilityLabel(UITextField::kClearButtonName);
    }
    void describe(ScreenDescription& description) const override { (void)description; }
};

// What a person's change of the text tells besides the Editing Changed event.
void postTextDidChange(UITextField& field) {
    // shared_from_this needs the field to be owned by a shared_ptr already.
    NotificationCenter::defaultCenter().postNotificationName(UITextFieldTextDidChangeNotification,
                                                             field.shared_from_this());
}

}  // namespace

UITextField::UITextField() : UITextField(CGRectZero) {}

UITextField::UITextField(CGRect frame)
    : UIControl(frame), clearButton_(std::make_shared<TextFieldClearButton>()) {
    clearButton_->setHidden(true);
    clearButton_->addTarget(
        nullptr, [this](const auto&) { tapClearButton(); }, UIControlEventTouchUpInside);
    addSubview(clearButton_);
}

void UITextField::setText(std::string text) {
    text_ = std::move(text);
    // insertText and deleteBackward build their ranges from this count, so a stale value would
    // edit the wrong place.
    textUnits_ = utf16Length(text_);
    updateSideViews();
}

void UITextField::setClearButtonMode(UITextFieldViewMode mode) {
    clearButtonMode_ = mode;
    updateSideViews();
}

void UITextField::setPlaceholder(std::string placeholder) {
    placeholder_ = std::move(placeholder);
    // Drops the styled version, which would otherwise keep older words than placeholder_.
    attributedPlaceholder_.reset();
}

void UITextField::setAttributedPlaceholder(std::optional<NSAttributedString> placeholder) {
    // The string is read before the move on the next line empties the argument.
    placeholder_ = placeholder ? placeholder->string() : "";
    attributedPlaceholder_ = std::move(placeholder);
}

void UITextField::setLeftView(std::shared_ptr<UIView> view) {
    // The old view leaves first, so setting the same view again takes it out and adds it back;
    // null only removes.
    if (leftView_) leftView_->removeFromSuperview();
    leftView_ = std::move(view);
    if (leftView_) addSubview(leftView_);
    updateSideViews();
}

void UITextField::setLeftViewMode(UITextFieldViewMode mode) {
    leftViewMode_ = mode;
    updateSideViews();
}

void UITextField::setRightView(std::shared_ptr<UIView> view) {
    if (rightView_) rightView_->removeFromSuperview();
    rightView_ = std::move(view);
    if (rightView_) addSubview(rightView_);
    updateSideViews();
}

void UITextField::setRightViewMode(UITextFieldViewMode mode) {
    rightViewMode_ = mode;
    updateSideViews();
}

bool UITextField::shows(UITextFieldViewMode mode) const {
    switch (mode) {
        case UITextFieldViewMode::Never:
            return false;
        case UITextFieldViewMode::WhileEditing:
            return editing_;
        case UITextFieldViewMode::UnlessEditing:
            return !editing_;
        case UITextFieldViewMode::Always:
            return true;
    }
    // Reached only by a value outside the enumerators, which counts as hidden.
    return false;
}

bool UITextField::isClearButtonShown() const {
    return !text_.empty() && shows(clearButtonMode_);
}

void UITextField::updateSideViews() {
    if (leftView_) leftView_->setHidden(!shows(leftViewMode_));
    if (rightView_) rightView_->setHidden(!shows(rightViewMode_));
    clearButton_->setHidden(!isClearButtonShown());
    // Showing or hiding the right view moves the clear button, so the positions have to be worked
    // out again.
    setNeedsLayout();
}

void UITextField::layoutSubviews() {
    CGRect b = bounds();
    if (leftView_) {
        CGSize size = leftView_->frame().size;
        leftView_->setFrame(CGRectMake(0, (b.size.height - size.height) / 2, size.width, size.height));
    }
    // The clear button ends where a visible right view begins. In a field 200 wide with a right
    // view 40 wide it starts at 130, and at 170 while that view is hidden.
    CGFloat right = b.size.width;
    if (rightView_) {
        CGSize size = rightView_->frame().size;
        rightView_->setFrame(CGRectMake(b.size.width - size.width, (b.size.height - size.height) / 2,
                                        size.width, size.height));
        if (!rightView_->isHidden()) right -= size.width;
    }
    clearButton_->setFrame(CGRectMake(right - kClearButtonWidth, 0, kClearButtonWidth, b.size.height));
}

bool UITextField::canBecomeFirstResponder() const {
    return isEnabled() && window() != nullptr;
}

bool UITextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    // An enabled field outside a window asks for the keyboard later and reports false for now; a
    // disabled one fails the check below and leaves no such request.
    if (isEnabled() && !window()) {
        becomeFirstResponderOnceInWindow();
        return false;
    }
    if (!canBecomeFirstResponder()) return false;
    // Delegate calls and actions may release the last other reference to the field, so this one
    // holds it until the method returns.
    auto keep = shared_from_this();
    auto d = delegate();
    if (d && !d->textFieldShouldBeginEditing(*this)) return false;
    if (!UIControl::becomeFirstResponder()) return false;
    // Set before updateSideViews and the delegate's call, so both already see the field as
    // editing.
    editing_ = true;
    // Goes through setText, so the delegate is not asked and no Editing Changed event is sent for
    // the emptied text.
    if (clearsOnBeginEditing_) setText("");
    updateSideViews();
    if (d) d->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(UIControlEventEditingDidBegin);
    return true;
}

bool UITextField::resignFirstResponder() {
    // Comes before the early return, so a field still waiting for a window also gives up its
    // pending request.
    dropFirstResponderWish();
    if (!isFirstResponder()) return UIControl::resignFirstResponder();
    auto keep = shared_from_this();
    auto d = delegate();
    // A refusal leaves the keyboard, editing_ and the side views as they were.
    if (d && !d->textFieldShouldEndEditing(*this)) return false;
    UIControl::resignFirstResponder();
    editing_ = false;
    updateSideViews();
    if (d) d->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(UIControlEventEditingDidEnd);
    return true;
}

// True means that the tap was taken, not that editing began: the delegate may still refuse, which
// is why typeText checks isFirstResponder again after it.
bool UITextField::tap() {
    if (!UIControl::tap()) return false;
    becomeFirstResponder();
    return true;
}

void UITextField::touchesEnded(const std::vector<UITouch>& touches) {
    UIControl::touchesEnded(touches);
    if (isEnabled() && !touches.empty() && pointInside(touches.front().locationInView(this)))
        becomeFirstResponder();
}

bool UITextField::replace(NSRange range, const std::string& replacement) {
    auto d = delegate();
    if (d && !d->textFieldShouldChangeCharactersInRange(*this, range, replacement)) return false;
    // An insertion at the end only adds to the count: "abc" with range {3, 0} and "d" becomes
    // "abcd" with 4 units. Other edits go through setText, which recounts the whole text.
    if (range.location == textUnits_ && range.length == 0) {
        text_ += replacement;
        textUnits_ += utf16Length(replacement);
    } else {
        setText(stringByReplacingCharactersInRange(text_, range, replacement));
    }
    sendActionsForControlEvents(UIControlEventEditingChanged);
    // The append above bypasses setText, so without this call the clear button would stay hidden
    // after the first typed character.
    updateSideViews();
    postTextDidChange(*this);
    return true;
}

bool UITextField::typeText(const std::string& text) {
    auto keep = shared_from_this();
    if (!isFirstResponder()) tap();
    if (!isFirstResponder()) return false;
    // Each character is a separate edit, so "ab\n" makes two changes and one return. The result
    // stays true even when the delegate turns characters down.
    for (const auto& character : utf8Characters(text)) insertText(character);
    return true;
}

void UITextField::insertText(const std::string& text) {
    auto keep = shared_from_this();
    for (size_t start = 0; start < text.size();) {
        // A field that gave up the keyboard (after return) takes no more.
        if (!isFirstResponder()) break;
        // Without a further line break find gives npos, which min turns into the end of the text.
        // "ab\ncd" is thus entered as "ab", a return, then "cd" if the field still has the
        // keyboard.
        size_t lineEnd = std::min(text.find('\n', start), text.size());
        if (lineEnd == start) {
            pressReturn();
            ++start;
            continue;
        }
        // The end is read afresh for each piece, since the delegate or an action may have changed
        // the text meanwhile.
        replace({textUnits_, 0}, text.substr(start, lineEnd - start));
        start = lineEnd;
    }
}

void UITextField::deleteBackward() {
    if (!isFirstResponder() || text_.empty()) return;
    // Measures the last character in UTF-16 units so that it goes as a whole: "a😀" has 3 units,
    // the last character takes 2, and the range is {1, 2}.
    size_t last = utf16Length(utf8Characters(text_).back());
    replace({textUnits_ - last, last}, "");
}

std::string UITextField::accessibilityLabel() const {
    return text_.empty() || isSecureTextEntry() ? placeholder_ : text_;
}

bool UITextField::pressReturn() {
    if (!isFirstResponder()) return false;
    // Return is dead on an empty field with this trait, and the delegate is not asked.
    if (enablesReturnKeyAutomatically() && text_.empty()) return false;
    auto keep = shared_from_this();
    auto d = delegate();
    bool allowed = !d || d->textFieldShouldReturn(*this);
    // Without a listener for this event the keyboard stays, even when the delegate allows the
    // return. The result is true either way, because the key was pressed.
    if (allowed && (allControlEvents() & UIControlEventEditingDidEndOnExit)) {
        sendActionsForControlEvents(UIControlEventEditingDidEndOnExit);
        resignFirstResponder();
    }
    return true;
}

std::shared_ptr<UIView> UITextField::clearControl() const {
    if (isClearButtonShown()) return clearButton_;
    // The cast gives null for a missing right view as well as for one that is not a button.
    auto button = std::dynamic_pointer_cast<UIButton>(rightView_);
    if (!button || button->isHidden() || rightViewMode_ != UITextFieldViewMode::WhileEditing ||
        !button->currentTitle().empty())
        return nullptr;
    return button->currentImage() || button->currentBackgroundImage() ? button : nullptr;
}

bool UITextField::tapClearButton() {
    if (!isClearButtonShown() || !isTappable()) return false;
    auto keep = shared_from_this();
    auto d = delegate();
    // A refusal still returns true, as the tap reached the button; false means there was no button
    // to tap.
    if (d && !d->textFieldShouldClear(*this)) return true;
    setText("");
    // setText announces nothing, so the event and the notification are sent here, in the same
    // order as in replace.
    sendActionsForControlEvents(UIControlEventEditingChanged);
    updateSideViews();
    postTextDidChange(*this);
    return true;
}

void UITextField::describe(ScreenDescription& description) const {
    if (omittedFromDescription_) return;
    std::string line = "field";
    if (!text_.empty()) {
        // A secure field holding "abc" prints three dots, so its text stays out of the
        // description.
        line += " " + quotedForDescription(isSecureTextEntry() ? secureDots(text_) : text_);
    } else if (!placeholder_.empty()) {
        line += " placeholder " + quotedForDescription(placeholder_);
    }
    if (clearControl()) line += " clear-button";
    if (editing_) line += " editing";
    description.addLine(line + stateSuffix());
}

std::string UITextField::secureDots(std::string_view text) {
    std::string dots;
    // Counts characters, not bytes: "搜" takes three bytes in UTF-8 but gives one dot.
    for (size_t i = 0, n = utf8Characters(text).size(); i < n; ++i) dots += kSecureDot;
    return dots;
}
