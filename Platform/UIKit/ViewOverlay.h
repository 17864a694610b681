#pragma once

#include <memory>

#include "Platform/UIKit/Geometry.h"

class UIView;

// Overlays laid over what a person sees of a view (a panel lowered over a list, a pop-up's
// dimmed background). Over a scroll view an overlay covers the part that shows, not the top of
// the content, and stays there, in front, as the content scrolls under it.
//
//   auto panel = std::make_shared<Panel>(overlayBounds(*tableView));
//   addOverlay(tableView, panel);
//
// Where an overlay goes to cover what a person sees of `host`: its bounds, less what the
// translucent bars of the screens it is shown in cover of it.
CGRect overlayBounds(const UIView& host);
// Adds `overlay` in front of `host`, framed in the host's bounds as they are now.
void addOverlay(const std::shared_ptr<UIView>& host, const std::shared_ptr<UIView>& overlay);
