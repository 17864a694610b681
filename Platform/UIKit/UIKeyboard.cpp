#include "Platform/UIKit/UIKeyboard.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/UIKeyInput.h"
#include "Platform/UIKit/UIKeyboardNotifications.h"
#include "Platform/UIKit/UIResponder.h"
#include "Platform/UIKit/UIScreen.h"

namespace UIKeyboard {
namespace {

bool takesTyping(const UIResponder* responder) {
    return dynamic_cast<const UIKeyInput*>(responder) != nullptr;
}

void postKeyboardFrame(const char* name, CGFloat top) {
    CGSize screen = UIScreen::mainScreen().bounds().size;
    NotificationCenter::defaultCenter().postNotificationName(
        name, nullptr,
        Value::Dictionary{
            {UIKeyboardFrameEndUserInfoKey, valueWithCGRect(CGRectMake(0, top, screen.width, kHeight))},
            {UIKeyboardAnimationDurationUserInfoKey, kAnimationDuration}});
}

}  // namespace

void responderDidBecomeFirst(const UIResponder& responder) {
    if (!takesTyping(&responder)) return;
    postKeyboardFrame(UIKeyboardWillShowNotification, UIScreen::mainScreen().bounds().size.height - kHeight);
}

void responderDidResignFirst(const UIResponder& responder, const UIResponder* incoming) {
    if (!takesTyping(&responder) || takesTyping(incoming)) return;
    postKeyboardFrame(UIKeyboardWillHideNotification, UIScreen::mainScreen().bounds().size.height);
}

}  // namespace UIKeyboard
