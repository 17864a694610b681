#include "Platform/Foundation/ControlCharacters.h"

namespace {

const char* const kReplacementCharacter = "\xEF\xBF\xBD";
const char* const kHexDigits = "0123456789abcdef";

// Bytes in the well-formed UTF-8 sequence that starts at `pos`, or 0 when none starts there.
size_t wellFormedLength(std::string_view text, size_t pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    if (lead < 0x80) return 1;
    size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                    : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                   : 0;
    if (length == 0 || pos + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return 0;
    }
    return length;
}

// The code point of the well-formed sequence of `length` bytes at `pos`.
char32_t codePointAt(std::string_view text, size_t pos, size_t length) {
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t point = static_cast<unsigned char>(text[pos]) & kLeadBits[length];
    for (size_t i = 1; i < length; ++i)
        point = (point << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
    return point;
}

// Whether `point` breaks a line, moves or rewrites what stands before it, or cannot be seen at all:
// a C0 or C1 control (NEL among them), DEL, the line and paragraph separators (which readers of a
// transcript take as line ends), a mark that reorders the text around it (a right-to-left
// override would show a name's letters backwards, or hide what follows), and the zero-width
// characters that join nothing (a text with one prints as a text without, so a command copied
// from the screen would miss it for no reason a person can see). The joiners and variation
// selectors pass: they shape what stands beside them (an emoji family, a Persian word).
bool isControl(char32_t point) {
    bool c0C1OrDel = point < 0x20 || (point >= 0x7F && point <= 0x9F);
    bool separator = point == 0x2028 || point == 0x2029;
    bool bidirectional = point == 0x061C || point == 0x200E || point == 0x200F ||
                         (point >= 0x202A && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069);
    bool invisible = point == 0x200B || point == 0x2060 || point == 0xFEFF;
    return c0C1OrDel || separator || bidirectional || invisible;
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
        size_t length = wellFormedLength(text, pos);
        if (length == 0) {
            out += kReplacementCharacter;
            ++pos;
            continue;
        }
        char32_t point = codePointAt(text, pos, length);
        bool keep = length == 1 && kept.find(text[pos]) != std::string_view::npos;
        if (isControl(point) && !keep) {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[(point >> shift) & 0xF];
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

std::optional<std::string> escapedControlCharacterAt(std::string_view text) {
    constexpr size_t kLength = 6;
    if (text.size() < kLength || !text.starts_with("\\u")) return std::nullopt;
    char32_t point = 0;
    for (char c : text.substr(2, 4)) {
        char lower = c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c;
        size_t digit = std::string_view(kHexDigits).find(lower);
        if (digit == std::string_view::npos) return std::nullopt;
        point = (point << 4) | static_cast<char32_t>(digit);
    }
    if (!isControl(point)) return std::nullopt;
    // Every such character lies below U+0800 or takes three bytes.
    std::string character;
    if (point < 0x80) {
        character += static_cast<char>(point);
    } else if (point < 0x800) {
        character += static_cast<char>(0xC0 | (point >> 6));
        character += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        character += static_cast<char>(0xE0 | (point >> 12));
        character += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        character += static_cast<char>(0x80 | (point & 0x3F));
    }
    return character;
}
