#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Platform/UIKit/Geometry.h"
#include "Platform/UIKit/UIFont.h"

// The fixed text metric of the headless screen, so that label sizes, row heights and wrapping
// are exact in tests:
//   - a half-width character (ASCII, U+0000–U+007F, and half-width forms U+FF61–U+FFDC) is
//     0.5 × point size wide; every other character (CJK, full-width punctuation, emoji) is
//     1.0 × point size wide; bold text is as wide as regular text;
//   - a line is UIFont::lineHeight() = round(1.2 × point size) high;
//   - text wraps greedily by character: a line ends before the character that would make it
//     wider than the maximum width (a line holds at least one character), and at each "\n".
//   - the empty text measures 0 × 0.
// Invalid UTF-8 bytes count as one half-width character each.
namespace TextMetrics {

CGFloat characterWidth(char32_t codePoint, const UIFont& font);
CGFloat widthOfLine(std::string_view text, const UIFont& font);

// The text broken into the lines it takes for `maxWidth` (0 or less: no limit). With
// `maxLines` above 0 only that many lines are returned.
std::vector<std::string> lines(std::string_view text, const UIFont& font, CGFloat maxWidth, int maxLines = 0);

// Width of the widest line and the height of all lines.
CGSize sizeOfText(std::string_view text, const UIFont& font, CGFloat maxWidth = 0, int maxLines = 0);

}  // namespace TextMetrics
