#pragma once

#include <memory>

#include "Platform/UIKit/UIGestureRecognizer.h"
#include "Platform/UIKit/UIImageView.h"

// The avatar enlarged over the whole screen, one at a time: the picture grows from its place to
// the screen's width over a black backdrop, and a tap shrinks it back and takes it away.
class AvatarBrowser {
public:
    static constexpr double kAnimationDuration = 0.3;
    static constexpr int kImageTag = 1;

    static void showAvatar(const UIImageViewPtr& avatarImageView);
    static void hideImage(const std::shared_ptr<UIGestureRecognizer>& tap);
};
