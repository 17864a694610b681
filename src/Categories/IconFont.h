#pragma once

#include <optional>
#include <string>

#include "Platform/Graphics/CGContext.h"

// The app's icon font: a few named line glyphs drawn as strokes in an em square. Glyph names:
// "plus", "close", "check", "search", "arrow-right".
namespace IconFont {

// Draws the glyph named `name` over the square `em` of `context` (whose y goes down) in `color`;
// false, drawing nothing, for a name the font has no glyph for.
bool drawGlyph(CGContext& context, const std::string& name, CGRect em, const UIColor& color);

}  // namespace IconFont
