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

// The code point of a C0 or C1 control or DEL at `pos` (taking `length` bytes), else -1.
int controlAt(std::string_view text, size_t pos, size_t length) {
    auto lead = static_cast<unsigned char>(text[pos]);
    if (length == 1 && (lead < 0x20 || lead == 0x7F)) return lead;
    if (length == 2 && lead == 0xC2) {
        auto next = static_cast<unsigned char>(text[pos + 1]);
        if (next <= 0x9F) return next;
    }
    return -1;
}

}  // namespace

std::string escapingControlCharacters(std::string_view text, std::string_view kept) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        size_t length = wellFormedLength(text, pos);
        if (length == 0) {
            out += kReplacementCharacter;
            ++pos;
            continue;
        }
        int control = controlAt(text, pos, length);
        bool keep = length == 1 && kept.find(text[pos]) != std::string_view::npos;
        if (control >= 0 && !keep) {
            out += "\\u00";
            out += kHexDigits[control >> 4];
            out += kHexDigits[control & 0xF];
        } else {
            out.append(text, pos, length);
        }
        pos += length;
    }
    return out;
}
