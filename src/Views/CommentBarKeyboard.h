#pragma once

#include <functional>
#include <memory>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/UIView.h"

// Moves a comment input bar with the keyboard: up by the keyboard's final height when it comes,
// back to its place when it goes, each over the keyboard's own slide time.

// The keyboard's final height in a will-show notification.
CGFloat keyboardHeight(const Notification& willShow);
void raiseCommentBar(const std::shared_ptr<UIView>& bar, const Notification& willShow);
// `alongside` runs inside the slide back.
void lowerCommentBar(const std::shared_ptr<UIView>& bar, const Notification& willHide,
                     std::function<void()> alongside = {});

// The keyboard's will-show and will-hide notifications, observed until stop() or the end of the
// holder.
class KeyboardObservers {
public:
    using Handler = std::function<void(const Notification&)>;

    void observe(Handler willShow, Handler willHide);
    // To the screen's keyboardShow() and keyboardHide(), while it lives.
    template <class Screen>
    void observe(const std::weak_ptr<Screen>& screen) {
        observe(
            [screen](const Notification& n) {
                if (auto self = screen.lock()) self->keyboardShow(n);
            },
            [screen](const Notification& n) {
                if (auto self = screen.lock()) self->keyboardHide(n);
            });
    }
    void stop();

private:
    NotificationObserver willShow_;
    NotificationObserver willHide_;
};
