#pragma once

#include <memory>

#include "Platform/UIKit/Geometry.h"

class UIResponder;
class UIWindow;

// The on-screen keyboard of the headless phone: a window along the bottom of the screen, above
// the app's windows, that takes the taps there. It comes up when a view that takes typed text
// becomes first responder and goes down when that view gives the keyboard up or goes away,
// posting UIKeyboardWillShowNotification or UIKeyboardWillHideNotification
// (UIKeyboardNotifications.h) first. Handing the keyboard from one text view to another posts
// only the new view's show.
namespace UIKeyboard {

inline constexpr CGFloat kHeight = 216;
inline constexpr double kAnimationDuration = 0.25;
// Above the app's windows, alerts and overlays included, as the phone's keyboard is.
inline constexpr CGFloat kWindowLevel = 2500;

// Told by UIResponder as the first responder changes.
void responderDidBecomeFirst(const UIResponder& responder);
void responderDidResignFirst(const UIResponder& responder, const UIResponder* incoming);
// The first responder was destroyed without resigning.
void firstResponderGone();
// Told by UIDevice once the screen has turned: a keyboard that is up lies along the new bottom
// edge, and says so as it did when it came up (once: a keyboard already there says nothing).
void screenDidTurn();

// The keyboard's window while it is up; null while it is down.
std::shared_ptr<UIWindow> window();

}  // namespace UIKeyboard
