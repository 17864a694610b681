/*
 * Escapes keys and values byte by byte before joining them, so a "&" or "=" inside a value cannot
 * pass for a separator.
 */
#include "Platform/Http/FormEncoding.h"

namespace {

bool isLeftAsIs(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/' || c == '?';
}

}  // namespace

std::string percentEncode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, so that bytes from 0x80 up index `hex` correctly: 0xE4 gives 14 and 4, hence
    // "%E4".
    for (unsigned char c : text) {
        if (isLeftAsIs(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::string formURLEncodedBody(const HttpFields& fields) {
    std::string body;
    for (const auto& [key, value] : fields) {
        // Even an empty key leaves "=" in the body, so only the first pair goes without "&".
        if (!body.empty()) body += '&';
        body += percentEncode(key);
        body += '=';
        body += percentEncode(value);
    }
    return body;
}
