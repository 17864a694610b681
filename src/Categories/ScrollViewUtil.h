#pragma once

#include "Platform/UIKit/UIScrollView.h"

// Adds a screen's own share for the bars over its list to the content inset, keeping what the
// list's components (load-more, pull-to-refresh) have added and will take back.
void addBarInsets(UIScrollView& scrollView, UIEdgeInsets bars);
