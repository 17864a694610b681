/*
 * Holds two notification registrations as members, so replacing or clearing them is what ends the
 * observing.
 */
#include "Platform/UIKit/KeyboardObservers.h"

#include "Platform/UIKit/UIKeyboardNotifications.h"

CGFloat keyboardHeight(const Notification& willShow) {
    return CGRectValue(willShow.userInfo[UIKeyboardFrameEndUserInfoKey]).size.height;
}

void KeyboardObservers::observe(Handler willShow, Handler willHide) {
    auto& center = NotificationCenter::defaultCenter();
    // A second call registers the new handler before the assignment lets go of the old one.
    willShow_ = center.addObserver(UIKeyboardWillShowNotification, nullptr, std::move(willShow));
    willHide_ = center.addObserver(UIKeyboardWillHideNotification, nullptr, std::move(willHide));
}

void KeyboardObservers::stop() {
    willShow_ = {};
    willHide_ = {};
}
