#pragma once

#include <string>
#include <string_view>

#include "Platform/Reactive/Command.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UITextField.h"

// What every account form shows alike (registration, password reset, both binding forms): a
// field row of status icon, field and clear button, the validity icons and the bind button.
namespace AccountFormStyle {

inline constexpr const char* passwordHiddenIcon = "xianshimima1";
inline constexpr const char* passwordShownIcon = "xianshimima2";
inline constexpr const char* studentCodePlaceholder = "请输入学员号";
inline constexpr const char* studentNamePlaceholder = "请输入学员姓名";
inline const UIControlEvents editingEvents =
    UIControlEventEditingDidBegin | UIControlEventEditingChanged | UIControlEventEditingDidEnd;

struct FieldRow {
    UIImageViewPtr icon;
    UITextFieldPtr field;
    UIButtonPtr clearButton;
};

// The text without the spaces and tabs a person may type around it.
std::string trimmedBlank(std::string_view text);

// Shows on `icon` whether each value of `valid` is valid, for as long as the subscription lasts.
Disposable showValidity(const Signal<bool>& valid, UIImageViewPtr icon);

// A 20 × 20 point button with the image "cha", to be a field's right view while it is edited.
UIButtonPtr makeClearButton();

// A field row at `y`: the field shows its clear button while edited.
FieldRow addField(UIView& view, CGFloat y, const std::string& placeholder);
// Disabled until the form is valid; its disabled title is the forms' pale green.
UIButtonPtr addBindButton(UIView& view, CGFloat y);

// The loading overlay covers `view` while `command` executes.
Disposable coverWhileExecuting(const Command& command, const std::shared_ptr<UIView>& view);

}  // namespace AccountFormStyle
