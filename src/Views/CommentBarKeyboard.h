#pragma once

#include <functional>
#include <memory>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/KeyboardObservers.h"
#include "Platform/UIKit/UIView.h"

// Moves a comment input bar with the keyboard: up by the keyboard's final height when it comes,
// back to its place when it goes, each over the keyboard's own slide time.

void raiseCommentBar(const std::shared_ptr<UIView>& bar, const Notification& willShow);
// `alongside` runs inside the slide back.
void lowerCommentBar(const std::shared_ptr<UIView>& bar, const Notification& willHide,
                     std::function<void()> alongside = {});
