#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UITextField.h"
#include "Platform/UIKit/UITextFieldNotifications.h"

// The comment input bar at the bottom of a screen: a rounded one-line field and a send button
// that is enabled, and lit, only while the field holds text. The bar holds no logic of its own:
// the owning screen handles the send button and the field's return key, and reads the text.
class CommentTextView : public UIView {
public:
    explicit CommentTextView(CGRect frame);

    // Follows the field's text with the send button. Typing runs it; text set in code does not,
    // so the owner calls it after emptying the field.
    void textChange();
    // Shows `prompt` in grey as the field's placeholder; none takes the placeholder away.
    void setReplyPrompt(const std::optional<std::string>& prompt);

    std::shared_ptr<UITextField> textField;
    std::shared_ptr<UIButton> sendButton;

    std::string className() const override { return "CommentTextView"; }

private:
    NotificationObserver textChangeObserver_;
};
