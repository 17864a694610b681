#pragma once

#include <functional>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/Geometry.h"

// The keyboard's will-show and will-hide notifications, observed until stop() or the end of the
// holder, for a screen whose bar rides on the keyboard.

// The keyboard's final height in a will-show notification.
CGFloat keyboardHeight(const Notification& willShow);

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
