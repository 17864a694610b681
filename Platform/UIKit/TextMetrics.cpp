#include "Platform/UIKit/TextMetrics.h"

#include <algorithm>

namespace {

// Decodes the UTF-8 sequence at `pos`; moves `pos` past it. A malformed byte decodes as '?'.
char32_t nextCodePoint(std::string_view text, size_t& pos) {
    auto byte = static_cast<unsigned char>(text[pos]);
    int length = byte < 0x80           ? 1
                 : (byte >> 5) == 0x6  ? 2
                 : (byte >> 4) == 0xE  ? 3
                 : (byte >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 1) {
        ++pos;
        return byte;
    }
    if (length == 0 || pos + length > text.size()) {
        ++pos;
        return U'?';
    }
    char32_t cp = byte & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        auto continuation = static_cast<unsigned char>(text[pos + i]);
        if ((continuation & 0xC0) != 0x80) {
            ++pos;
            return U'?';
        }
        cp = (cp << 6) | (continuation & 0x3F);
    }
    pos += length;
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
        if (maxWidth > 0 && !line.empty() && lineWidth + w > maxWidth) {
            result.push_back(std::move(line));
            line.clear();
            lineWidth = 0;
            if (full()) break;
        }
        line.append(text.substr(start, pos - start));
        lineWidth += w;
    }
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
