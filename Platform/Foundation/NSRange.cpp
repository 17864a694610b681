/*
 * Translates UTF-16 positions into byte offsets of UTF-8 text and cuts text at character borders.
 * Everything here steps by utf8CharacterLength(), so counting, replacing and splitting agree on
 * where characters begin, even in malformed text.
 */
#include "Platform/Foundation/NSRange.h"

namespace {

// Byte offset of the character that contains UTF-16 unit `units` (the end when past it).
size_t byteOffset(std::string_view text, size_t units, bool roundUp) {
    size_t pos = 0, counted = 0;
    while (pos < text.size() && counted < units) {
        size_t length = utf8CharacterLength(text, pos);
        size_t width = length == 4 ? 2 : 1;
        // For a four-byte character after "a", unit 2 falls inside it: rounding down stops at byte
        // 1, rounding up goes on to byte 5.
        if (counted + width > units && !roundUp) break;
        counted += width;
        pos += length;
    }
    return pos;
}

}  // namespace

// A malformed lead byte, or a sequence cut short, counts as a character of one byte.
size_t utf8CharacterLength(std::string_view text, size_t pos) {
    // pos must be below text.size(), as the byte is read unchecked.
    auto lead = static_cast<unsigned char>(text[pos]);
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 1;
    if (pos + length > text.size()) return 1;
    for (size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
    }
    return length;
}

size_t utf16Length(std::string_view text) {
    size_t units = 0;
    for (size_t pos = 0; pos < text.size();) {
        size_t length = utf8CharacterLength(text, pos);
        units += length == 4 ? 2 : 1;
        pos += length;
    }
    return units;
}

std::string stringByReplacingCharactersInRange(std::string_view text, NSRange range,
                                               std::string_view replacement) {
    size_t start = byteOffset(text, range.location, false);
    size_t end = byteOffset(text, range.location + range.length, true);
    // A location plus length that wraps round size_t can put the end before the start; the
    // replacement is then only inserted.
    if (end < start) end = start;
    std::string result(text.substr(0, start));
    result += replacement;
    result += text.substr(end);
    return result;
}

std::vector<std::string> utf8Characters(std::string_view text) {
    std::vector<std::string> characters;
    for (size_t pos = 0; pos < text.size();) {
        // The length is at least 1, so the loop ends, and the pieces joined give the text back.
        size_t length = utf8CharacterLength(text, pos);
        characters.emplace_back(text.substr(pos, length));
        pos += length;
    }
    return characters;
}
