#pragma once

#include <memory>

#include "Platform/Reactive/Command.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/UIKit/UIView.h"

// The white loading cover, a third of the way down, over `view` while `command` executes: how the
// enrolment lists show that they are loading. The view is held weakly.
Disposable coverWhileExecuting(const Command& command, const std::shared_ptr<UIView>& view);
