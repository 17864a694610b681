#pragma once

#include <string>

#include "Platform/UIKit/UIImage.h"

// Pictures the screens make: a colour swatch for stretched backgrounds, rescaled copies, an
// upright copy of a camera picture and an icon-font glyph.

// A 1 × 1 point picture of the colour.
UIImagePtr imageWithColor(const UIColor& color);

// The picture redrawn at `size`, stretched without keeping its aspect ratio, at scale 1 (the
// first two) or at the screen's scale (the last). Null when there is no picture.
UIImagePtr imageByScalingToSize(const UIImagePtr& image, CGSize size);
UIImagePtr imageWithImageSimple(const UIImagePtr& image, CGSize scaledToSize);
UIImagePtr scaleImage(const UIImagePtr& image, CGSize toSize);

// The picture with its pixels turned upright (orientation up); an upright picture is returned
// itself, and a picture without pixels has nothing to turn and is returned as it is.
UIImagePtr fixOrientation(const UIImagePtr& image);

// The icon-font glyph named `glyph` (IconFont.h) in dark grey on a clear picture of `size` at the
// screen's scale, filling the largest square that fits, centred. Null for a name the font lacks
// or an empty size.
UIImagePtr iconGlyphImage(const std::string& glyph, CGSize size);
