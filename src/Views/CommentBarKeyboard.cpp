#include "Views/CommentBarKeyboard.h"

#include "Platform/UIKit/UIKeyboardNotifications.h"

namespace {

double slideTime(const Notification& notification) {
    return notification.userInfo[UIKeyboardAnimationDurationUserInfoKey].number();
}

}  // namespace

CGFloat keyboardHeight(const Notification& willShow) {
    return CGRectValue(willShow.userInfo[UIKeyboardFrameEndUserInfoKey]).size.height;
}

void raiseCommentBar(const std::shared_ptr<UIView>& bar, const Notification& willShow) {
    CGFloat height = keyboardHeight(willShow);
    UIView::animateWithDuration(slideTime(willShow), [bar, height] {
        bar->setTransform(CGAffineTransformMakeTranslation(0, -height));
    });
}

void lowerCommentBar(const std::shared_ptr<UIView>& bar, const Notification& willHide,
                     std::function<void()> alongside) {
    UIView::animateWithDuration(slideTime(willHide), [bar, alongside = std::move(alongside)] {
        bar->setTransform(CGAffineTransformIdentity);
        if (alongside) alongside();
    });
}

void KeyboardObservers::observe(Handler willShow, Handler willHide) {
    auto& center = NotificationCenter::defaultCenter();
    willShow_ = center.addObserver(UIKeyboardWillShowNotification, nullptr, std::move(willShow));
    willHide_ = center.addObserver(UIKeyboardWillHideNotification, nullptr, std::move(willHide));
}

void KeyboardObservers::stop() {
    willShow_ = {};
    willHide_ = {};
}
