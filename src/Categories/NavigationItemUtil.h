#pragma once

#include "Platform/UIKit/UIBarItem.h"
#include "Platform/UIKit/UINavigationItem.h"

// A fresh "返回" back item in the bold system font of 17 points.
UIBarButtonItemPtr kavo_backBarButtonItem(const UINavigationItem& item);

// From now on every navigation item answers kavo_backBarButtonItem() as its back item, so every
// back button reads "返回"; a back item set on a navigation item is ignored.
void installKavoBackBarButtonItem();
