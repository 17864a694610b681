#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/UILabel.h"

enum class ToastPosition { Top, Center, Bottom };

// A short message shown over a view for a while, then taken away: a dark box with white text,
// at the top, middle or bottom of the view. A new message over the same view replaces the one
// showing.
//
//   makeToast(view(), "反馈提交成功!", 2.0, ToastPosition::Bottom);
std::shared_ptr<UILabel> makeToast(const std::shared_ptr<UIView>& view, const std::string& message,
                                   double duration, ToastPosition position);
