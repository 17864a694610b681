#pragma once

#include <functional>
#include <memory>

#include "Platform/UIKit/UIButton.h"

// One callback kept with a button and run with it on its events. A later call replaces the
// callback for all the events registered so far, so a tap never runs two of them.
//
//   addAction(logoutButton, [weak](const UIButtonPtr&) { ... });

using ButtonAction = std::function<void(const UIButtonPtr& button)>;

void addAction(const UIButtonPtr& button, ButtonAction action);
void addAction(const UIButtonPtr& button, ButtonAction action, UIControlEvents forControlEvents);
