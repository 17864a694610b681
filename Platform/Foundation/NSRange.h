#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A range of UTF-16 code units, as text-editing callbacks report the characters they replace.
// Texts here are UTF-8; the helpers translate between the two counts.
struct NSRange {
    size_t location = 0;
    size_t length = 0;
    bool operator==(const NSRange&) const = default;
};

inline NSRange NSMakeRange(size_t location, size_t length) {
    return {location, length};
}

// The number of UTF-16 code units of a UTF-8 text (a character beyond the basic plane counts 2).
size_t utf16Length(std::string_view text);

// The text with the UTF-16 range replaced by `replacement`. A range that starts or ends inside
// a character widens to whole characters; one that reaches past the end is cut at the end.
std::string stringByReplacingCharactersInRange(std::string_view text, NSRange range,
                                               std::string_view replacement);

// The UTF-8 pieces of a text, one per character (code point); malformed bytes stand alone.
std::vector<std::string> utf8Characters(std::string_view text);
// Length in bytes of the character starting at byte `pos`, as utf8Characters cuts it.
size_t utf8CharacterLength(std::string_view text, size_t pos);
