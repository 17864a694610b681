/*
 * Measures and wraps text with widths that depend on the code point and point size alone. Both
 * measuring and wrapping walk the UTF-8 text through nextCodePoint and add up characterWidth, so a
 * wrapped line and its measured width agree. sizeOfText wraps first, then measures the lines it
 * got.
 */
#include "Platform/UIKit/TextMetrics.h"

#include <algorithm>

#include "Platform/Foundation/NSRange.h"

namespace {

// Decodes the UTF-8 sequence at `pos`; moves `pos` past it. A malformed byte decodes as '?'.
char32_t nextCodePoint(std::string_view text, size_t& pos) {
    size_t length = utf8CharacterLength(text, pos);
    auto lead = static_cast<unsigned char>(text[pos]);
    std::string_view rest = text.substr(pos + 1, length - 1);
    pos += length;
    if (length == 1) return lead < 0x80 ? lead : U'?';
    // The mask strips the length bits from the lead byte, and each continuation byte adds six
    // bits. E4 B8 AD has length 3 and mask 0x0F: 4, then 0x138, then 0x4E2D.
    char32_t cp = lead & (0x7F >> length);
    for (char continuation : rest) cp = (cp << 6) | (static_cast<unsigned char>(continuation) & 0x3F);
    return cp;
}

}  // namespace

namespace TextMetrics {

CGFloat characterWidth(char32_t codePoint, const UIFont& font) {
    bool halfWidth = codePoint < 0x80 || (codePoint >= 0xFF61 && codePoint <= 0xFFDC);
    return (halfWidth ? 0.5 : 1.0) * font.pointSize();
}

CGFloat widthOfLine(std::string_view text, const UIFont& font) {
    CGFloat width = 0;
    for (size_t pos = 0; pos < text.size();) width += characterWidth(nextCodePoint(text, pos), font);
    return width;
}

std::vector<std::string> lines(std::string_view text, const UIFont& font, CGFloat maxWidth, int maxLines) {
    std::vector<std::string> result;
    if (text.empty()) return result;
    std::string line;
    CGFloat lineWidth = 0;
    auto full = [&] { return maxLines > 0 && static_cast<int>(result.size()) >= maxLines; };
    for (size_t pos = 0; pos < text.size() && !full();) {
        size_t start = pos;
        char32_t cp = nextCodePoint(text, pos);
        if (cp == U'\n') {
            result.push_back(std::move(line));
            line.clear();
            lineWidth = 0;
            continue;
        }
        CGFloat w = characterWidth(cp, font);
        // With 10-point type and a limit of 25, two full-width characters fill 20 and the third
        // starts a new line. The empty check lets an over-wide character stand alone instead of
        // pushing an empty line before it.
        if (maxWidth > 0 && !line.empty() && lineWidth + w > maxWidth) {
            result.push_back(std::move(line));
            line.clear();
            lineWidth = 0;
            if (full()) break;
        }
        line.append(text.substr(start, pos - start));
        lineWidth += w;
    }
    // Text ending in a newline gets an empty last line here, unless maxLines is already reached.
    if (!full()) result.push_back(std::move(line));
    return result;
}

CGSize sizeOfText(std::string_view text, const UIFont& font, CGFloat maxWidth, int maxLines) {
    auto all = lines(text, font, maxWidth, maxLines);
    CGFloat width = 0;
    for (const auto& l : all) width = std::max(width, widthOfLine(l, font));
    return {width, static_cast<CGFloat>(all.size()) * font.lineHeight()};
}

}  // namespace TextMetrics
