#pragma once

#include <optional>

#include "Platform/UIKit/UISegmentedControl.h"
#include "Platform/UIKit/UIViewController.h"

// The label (a text or a picture) of the segment that shows a screen in a segmented container.
// It is kept beside the screen and goes away with it.
std::optional<UISegmentedControl::Item> segmentedControlItem(const UIViewController& controller);
void setSegmentedControlItem(const UIViewController& controller, UISegmentedControl::Item item);
