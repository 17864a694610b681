#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/NSRange.h"
#include "Platform/UIKit/NSAttributedString.h"
#include "Platform/UIKit/UIControl.h"
#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/UIKeyInput.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UITextInputTraits.h"

class UIButton;
class UITextField;

enum class UITextBorderStyle { None, Line, Bezel, RoundedRect };
enum class UITextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };

// What a text field asks and tells its delegate; all optional, the defaults allow everything.
// `textField:shouldChangeCharactersInRange:replacementString:` is
// textFieldShouldChangeCharactersInRange(textField, range, string); the range counts UTF-16
// units of the current text (see NSRange.h).
class UITextFieldDelegate {
public:
    virtual ~UITextFieldDelegate() = default;

    virtual bool textFieldShouldBeginEditing(UITextField& textField) {
        (void)textField;
        return true;
    }
    virtual void textFieldDidBeginEditing(UITextField& textField) { (void)textField; }
    virtual bool textFieldShouldEndEditing(UITextField& textField) {
        (void)textField;
        return true;
    }
    virtual void textFieldDidEndEditing(UITextField& textField) { (void)textField; }
    virtual bool textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range,
                                                        const std::string& string) {
        (void)textField, (void)range, (void)string;
        return true;
    }
    virtual bool textFieldShouldClear(UITextField& textField) {
        (void)textField;
        return true;
    }
    virtual bool textFieldShouldReturn(UITextField& textField) {
        (void)textField;
        return true;
    }
};

// A one-line text entry. Setting the text from code tells no one, as in UIKit; what a person
// types goes through typeText: the field takes the keyboard (asking its delegate), then each
// character is offered to textFieldShouldChangeCharactersInRange and, when allowed, entered
// with an Editing Changed event; "\n" presses the return key. insertText enters a whole text as
// one edit, as a paste does. Editing begins and ends with the
// first responder: Editing Did Begin / Did End events and the delegate's calls. A field takes
// the keyboard only while it is in a window and enabled.
//
// Its description line: `field "text"`, `field placeholder "搜索"` while empty, dots for
// secure entry, and " editing" while it has the keyboard.
class UITextField : public UIControl, public UITextInputTraits, public UIKeyInput {
public:
    UITextField();
    explicit UITextField(CGRect frame);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder);
    const std::optional<NSAttributedString>& attributedPlaceholder() const { return attributedPlaceholder_; }
    // Also sets the placeholder text; none clears both.
    void setAttributedPlaceholder(std::optional<NSAttributedString> placeholder);
    const UIFont& font() const { return font_; }
    void setFont(const UIFont& font) { font_ = font; }
    const UIColor& textColor() const { return textColor_; }
    void setTextColor(const UIColor& color) { textColor_ = color; }
    NSTextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(NSTextAlignment alignment) { alignment_ = alignment; }
    UITextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(UITextBorderStyle style) { borderStyle_ = style; }
    const std::shared_ptr<UIImage>& background() const { return background_; }
    void setBackground(std::shared_ptr<UIImage> image) { background_ = std::move(image); }
    UITextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(UITextFieldViewMode mode);
    bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
    void setClearsOnBeginEditing(bool clears) { clearsOnBeginEditing_ = clears; }
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSizeToFitWidth_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts) { adjustsFontSizeToFitWidth_ = adjusts; }
    CGFloat minimumFontSize() const { return minimumFontSize_; }
    void setMinimumFontSize(CGFloat size) { minimumFontSize_ = size; }

    const std::shared_ptr<UIView>& leftView() const { return leftView_; }
    void setLeftView(std::shared_ptr<UIView> view);
    UITextFieldViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(UITextFieldViewMode mode);
    const std::shared_ptr<UIView>& rightView() const { return rightView_; }
    void setRightView(std::shared_ptr<UIView> view);
    UITextFieldViewMode rightViewMode() const { return rightViewMode_; }
    void setRightViewMode(UITextFieldViewMode mode);
    // Whether the clear button shows now: by its mode, and only while there is text.
    bool isClearButtonShown() const;

    std::shared_ptr<UITextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UITextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

    bool isEditing() const { return editing_; }
    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // The keyboard, while the field has it: the text between line breaks is offered to the
    // delegate as one edit, so a long text costs one change, not one per character; "\n" presses
    // the return key; delete removes the last character when the delegate allows.
    bool hasText() const override { return !text_.empty(); }
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    std::string inputPlaceholder() const override { return placeholder_; }
    // What a person reads: the text, or the placeholder while it is empty or hidden as dots.
    std::string accessibilityLabel() const override;

    // What a person does. A tap takes the keyboard. Typing takes it first when needed, enters
    // one character at a time and returns false when the field cannot have it.
    bool tap() override;
    bool typeText(const std::string& text);
    // The return key: asks textFieldShouldReturn; when that allows it and something listens
    // for Editing Did End On Exit, the event fires and the field gives up the keyboard.
    bool pressReturn();
    // The clear button, also a button at the field's right end that a finger reaches while it
    // shows; a person names it "clear-button", as the field's line does.
    bool tapClearButton();
    // What empties the field, named "clear-button" as the field's line says it shows: the clear
    // button while it shows, else a right view that stands in its place, a button showing a
    // picture and no title while the field is edited only (a screen's own × picture); none while
    // neither shows.
    std::shared_ptr<UIView> clearControl() const;
    // What a person calls the clear control: the name the field's line gives it.
    static constexpr const char* kClearButtonName = "clear-button";

    void touchesEnded(const std::vector<UITouch>& touches) override;
    void layoutSubviews() override;
    // A control that shows this field as part of its own line leaves it out of descriptions.
    void setOmittedFromDescription(bool omitted) { omittedFromDescription_ = omitted; }
    void describe(ScreenDescription& description) const override;
    // What a secure field shows for `text`: one dot per character.
    static std::string secureDots(std::string_view text);

    std::string className() const override { return "UITextField"; }

private:
    // Offers `replacement` for `range` to the delegate and enters it when allowed.
    bool replace(NSRange range, const std::string& replacement);
    void updateSideViews();
    bool shows(UITextFieldViewMode mode) const;

    std::string text_;
    // The text's length in UTF-16 units, kept with it so that typing at the end costs no rescan.
    size_t textUnits_ = 0;
    std::string placeholder_;
    std::optional<NSAttributedString> attributedPlaceholder_;
    UIFont font_ = UIFont::systemFontOfSize(17);
    UIColor textColor_ = UIColor::blackColor();
    NSTextAlignment alignment_ = NSTextAlignment::Natural;
    UITextBorderStyle borderStyle_ = UITextBorderStyle::None;
    std::shared_ptr<UIImage> background_;
    UITextFieldViewMode clearButtonMode_ = UITextFieldViewMode::Never;
    bool clearsOnBeginEditing_ = false;
    bool adjustsFontSizeToFitWidth_ = false;
    CGFloat minimumFontSize_ = 0;
    std::shared_ptr<UIView> leftView_;
    UITextFieldViewMode leftViewMode_ = UITextFieldViewMode::Never;
    std::shared_ptr<UIView> rightView_;
    UITextFieldViewMode rightViewMode_ = UITextFieldViewMode::Never;
    std::shared_ptr<UIButton> clearButton_;
    std::weak_ptr<UITextFieldDelegate> delegate_;
    bool editing_ = false;
    bool omittedFromDescription_ = false;
};

using UITextFieldPtr = std::shared_ptr<UITextField>;
