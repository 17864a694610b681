#pragma once

#include "Views/HorizontalImageButton.h"

// The comment, favourite and praise buttons along the bottom of a page that shows one item.
namespace ItemActionBar {

constexpr CGFloat kHeight = 44;

// Places the three buttons side by side in the last 44 points of `bounds`. Pages do it again
// whenever they are laid out: under an opaque navigation bar the view ends up shorter than it
// was made.
void layOut(CGRect bounds, HorizontalImageButton& comment, HorizontalImageButton& collect,
            HorizontalImageButton& click);

}  // namespace ItemActionBar
