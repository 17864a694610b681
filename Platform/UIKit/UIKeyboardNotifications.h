#pragma once

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Geometry.h"

// What the keyboard posts when it comes up or goes down. The user info holds the keyboard's
// final frame (window coordinates) under UIKeyboardFrameEndUserInfoKey and the seconds its
// slide takes under UIKeyboardAnimationDurationUserInfoKey.
inline constexpr const char* UIKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline constexpr const char* UIKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
inline constexpr const char* UIKeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
inline constexpr const char* UIKeyboardAnimationDurationUserInfoKey =
    "UIKeyboardAnimationDurationUserInfoKey";

// A rectangle as a notification carries it, and back; a missing value reads as CGRectZero.
inline Value valueWithCGRect(CGRect rect) {
    return Value::Dictionary{
        {"x", rect.origin.x}, {"y", rect.origin.y}, {"width", rect.size.width}, {"height", rect.size.height}};
}
inline CGRect CGRectValue(const Value& value) {
    return CGRectMake(value["x"].number(), value["y"].number(), value["width"].number(),
                      value["height"].number());
}
