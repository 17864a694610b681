/*
 * Slides a comment bar by its transform, leaving its frame alone, for the duration the keyboard
 * notification carries.
 */
#include "Views/CommentBarKeyboard.h"

#include "Platform/UIKit/UIKeyboardNotifications.h"

namespace {

double slideTime(const Notification& notification) {
    return notification.userInfo[UIKeyboardAnimationDurationUserInfoKey].number();
}

}  // namespace

void raiseCommentBar(const std::shared_ptr<UIView>& bar, const Notification& willShow) {
    CGFloat height = keyboardHeight(willShow);
    UIView::animateWithDuration(slideTime(willShow), [bar, height] {
        // Measured from the bar's resting place, not its present one: heights of 216 and then 252
        // leave it 252 up, not 468.
        bar->setTransform(CGAffineTransformMakeTranslation(0, -height));
    });
}

void lowerCommentBar(const std::shared_ptr<UIView>& bar, const Notification& willHide,
                     std::function<void()> alongside) {
    UIView::animateWithDuration(slideTime(willHide), [bar, alongside = std::move(alongside)] {
        bar->setTransform(CGAffineTransformIdentity);
        // Calling an empty std::function would throw.
        if (alongside) alongside();
    });
}
