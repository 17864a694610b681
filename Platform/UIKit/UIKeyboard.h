#pragma once

#include "Platform/UIKit/Geometry.h"

class UIResponder;

// The on-screen keyboard of the headless phone. It comes up when a view that takes typed text
// becomes first responder and goes down when that view gives the keyboard up, posting
// UIKeyboardWillShowNotification or UIKeyboardWillHideNotification (UIKeyboardNotifications.h)
// first. Handing the keyboard from one text view to another posts only the new view's show.
namespace UIKeyboard {

inline constexpr CGFloat kHeight = 216;
inline constexpr double kAnimationDuration = 0.25;

// Told by UIResponder as the first responder changes.
void responderDidBecomeFirst(const UIResponder& responder);
void responderDidResignFirst(const UIResponder& responder, const UIResponder* incoming);

}  // namespace UIKeyboard
