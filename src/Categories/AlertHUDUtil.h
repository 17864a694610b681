#pragma once

#include <cstddef>
#include <memory>

#include "Platform/AlertHUD/AlertHUD.h"

// The app's additions to the alert-and-HUD component.

// A HUD over `superView` on a black veil of alpha 0.9, of HUD type 1; queued for display when `show`.
std::shared_ptr<AlertHUD> hudWithSuperView(const std::shared_ptr<UIView>& superView, bool show);
// Dismisses the last HUD shown when `superView` is null or is that HUD's parent view.
void dismissCurrentHUDWithSuperView(const std::shared_ptr<UIView>& superView);
void removeAllRetainQueueObject();
size_t getDismissQueenCount();
size_t getRetainQueenCount();
