#include "Platform/Foundation/ControlCharacters.h"

#include <algorithm>

#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace {

const char* const kReplacementCharacter = "\xEF\xBF\xBD";
const char* const kHexDigits = "0123456789abcdef";
// "\u" and four hexadecimal digits: one UTF-16 unit.
constexpr size_t kUnitEscapeLength = 6;

// The code point of the well-formed UTF-8 sequence at the front of `text`, and its length in
// bytes; a length of 0 when none starts there (an overlong form, a surrogate, a cut-off sequence).
size_t decodeFront(std::string_view text, UChar32& point) {
    int32_t length = 0;
    U8_NEXT(text.data(), length, static_cast<int32_t>(std::min<size_t>(text.size(), U8_MAX_LENGTH)), point);
    return point < 0 ? 0 : static_cast<size_t>(length);
}

// Whether `point` breaks a line, moves or rewrites what stands before it, or cannot be seen, by
// its Unicode properties rather than by a list, so that a character no one thought of is caught
// too: a control (C0, C1 with NEL, DEL), the line and paragraph separators (line ends to readers
// of a transcript), a format character (the bidirectional marks, which would show a name's letters
// backwards, zero-width spaces, tags, invisible operators, interlinear annotation marks), a
// default-ignorable code point (fillers, the grapheme joiner, the soft hyphen, those not yet
// assigned) and a noncharacter: a text with one prints as a text without, so a command copied from
// the screen would miss it for no reason a person can see. The joiners and variation selectors
// pass: they shape what stands beside them (an emoji family, a Persian word, a text-style ❤).
bool isEscaped(UChar32 point) {
    if (u_hasBinaryProperty(point, UCHAR_JOIN_CONTROL) ||
        u_hasBinaryProperty(point, UCHAR_VARIATION_SELECTOR))
        return false;
    switch (u_charType(point)) {
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR:
            return true;
        default:
            return u_hasBinaryProperty(point, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
                   u_hasBinaryProperty(point, UCHAR_NONCHARACTER_CODE_POINT);
    }
}

// Writes `point` as JSON does: "\u" and four digits per UTF-16 unit, a surrogate pair beyond U+FFFF.
void appendEscape(std::string& out, UChar32 point) {
    UChar units[U16_MAX_LENGTH];
    int32_t count = 0;
    U16_APPEND_UNSAFE(units, count, point);
    for (int32_t i = 0; i < count; ++i) {
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[(units[i] >> shift) & 0xF];
    }
}

// The UTF-16 unit that the escape at the front of `text` writes, if one starts there.
std::optional<UChar> escapedUnitAt(std::string_view text) {
    if (text.size() < kUnitEscapeLength || !text.starts_with("\\u")) return std::nullopt;
    UChar unit = 0;
    for (char c : text.substr(2, 4)) {
        char lower = c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c;
        size_t digit = std::string_view(kHexDigits).find(lower);
        if (digit == std::string_view::npos) return std::nullopt;
        unit = static_cast<UChar>((unit << 4) | digit);
    }
    return unit;
}

}  // namespace

std::string escapingControlCharacters(std::string_view text, std::string_view kept) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        // Printable ASCII passes in runs, so a long plain line costs one copy.
        size_t run = pos;
        while (run < text.size() && text[run] >= 0x20 && text[run] < 0x7F) ++run;
        out.append(text, pos, run - pos);
        pos = run;
        if (pos == text.size()) break;
        UChar32 point = 0;
        size_t length = decodeFront(text.substr(pos), point);
        if (length == 0) {
            out += kReplacementCharacter;
            ++pos;
            continue;
        }
        bool keep = length == 1 && kept.find(text[pos]) != std::string_view::npos;
        if (isEscaped(point) && !keep) {
            appendEscape(out, point);
        } else {
            out.append(text, pos, length);
        }
        pos += length;
    }
    return out;
}

std::string quotedForMessage(std::string_view text) {
    return "\"" + escapingControlCharacters(text) + "\"";
}

std::optional<EscapedCharacter> escapedControlCharacterAt(std::string_view text) {
    auto first = escapedUnitAt(text);
    if (!first) return std::nullopt;
    UChar32 point = *first;
    size_t length = kUnitEscapeLength;
    if (U16_IS_LEAD(*first)) {
        auto second = escapedUnitAt(text.substr(kUnitEscapeLength));
        if (!second || !U16_IS_TRAIL(*second)) return std::nullopt;
        point = U16_GET_SUPPLEMENTARY(*first, *second);
        length += kUnitEscapeLength;
    }
    if (!isEscaped(point)) return std::nullopt;
    char bytes[U8_MAX_LENGTH];
    int32_t count = 0;
    U8_APPEND_UNSAFE(bytes, count, point);
    return EscapedCharacter{std::string(bytes, static_cast<size_t>(count)), length};
}
