#pragma once

#include <memory>
#include <string>

#include "Platform/Foundation/NSRange.h"
#include "Platform/UIKit/UIKeyInput.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UIScrollView.h"
#include "Platform/UIKit/UITextInputTraits.h"

class UITextView;

// What a text view asks and tells its delegate, besides the scroll view's questions; all
// optional. `textView:shouldChangeTextInRange:replacementText:` is
// textViewShouldChangeTextInRange(textView, range, text).
class UITextViewDelegate : public virtual UIScrollViewDelegate {
public:
    virtual bool textViewShouldBeginEditing(UITextView& textView) {
        (void)textView;
        return true;
    }
    virtual void textViewDidBeginEditing(UITextView& textView) { (void)textView; }
    virtual bool textViewShouldEndEditing(UITextView& textView) {
        (void)textView;
        return true;
    }
    virtual void textViewDidEndEditing(UITextView& textView) { (void)textView; }
    virtual bool textViewShouldChangeTextInRange(UITextView& textView, NSRange range,
                                                 const std::string& text) {
        (void)textView, (void)range, (void)text;
        return true;
    }
    virtual void textViewDidChange(UITextView& textView) { (void)textView; }
};

// A multi-line text, editable unless told otherwise. As with text fields, text set from code
// tells no one; a person's typing (typeText) takes the keyboard, offers each character to the
// delegate and tells it textViewDidChange after each change. A line break is text here, not a
// return that ends editing. The content size follows the text's height.
// Its description line: `text view "…"`, with " editing" while it has the keyboard.
class UITextView : public UIScrollView, public UITextInputTraits, public UIKeyInput {
public:
    UITextView();
    explicit UITextView(CGRect frame);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const UIFont& font() const { return font_; }
    void setFont(const UIFont& font);
    const UIColor& textColor() const { return textColor_; }
    void setTextColor(const UIColor& color) { textColor_ = color; }
    NSTextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(NSTextAlignment alignment) { alignment_ = alignment; }
    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool selectable) { selectable_ = selectable; }
    UIEdgeInsets textContainerInset() const { return textContainerInset_; }
    void setTextContainerInset(UIEdgeInsets inset);

    std::shared_ptr<UITextViewDelegate> delegate() const { return delegate_.lock(); }
    // Also the scroll view's delegate.
    void setDelegate(std::weak_ptr<UITextViewDelegate> delegate);

    bool isEditing() const { return isFirstResponder(); }
    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // The keyboard, while the view has it: the text between line breaks is offered to the
    // delegate as one edit, as a paste is, and each line break as one of its own.
    bool hasText() const override { return !text_.empty(); }
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    std::string accessibilityLabel() const override { return text_; }

    // What a person does: a tap takes the keyboard; typing takes it first when needed and enters
    // one character at a time.
    bool typeText(const std::string& text);

    // The text's size within the width, plus the container insets and line padding.
    CGSize sizeThatFits(CGSize size) const override;
    void layoutSubviews() override;
    void touchesEnded(const std::vector<UITouch>& touches) override;
    bool handlesTouches() const override { return true; }
    void describe(ScreenDescription& description) const override;

    std::string className() const override { return "UITextView"; }

private:
    bool replace(NSRange range, const std::string& replacement);
    void updateContentSize();

    std::string text_;
    UIFont font_ = UIFont::systemFontOfSize(12);
    UIColor textColor_ = UIColor::blackColor();
    NSTextAlignment alignment_ = NSTextAlignment::Natural;
    bool editable_ = true;
    bool selectable_ = true;
    UIEdgeInsets textContainerInset_{8, 0, 8, 0};
    std::weak_ptr<UITextViewDelegate> delegate_;
};

using UITextViewPtr = std::shared_ptr<UITextView>;
