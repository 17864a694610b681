/*
 * Accepts an address by its lower-cased scheme, the first character after it, and a scan of the
 * whole text for blanks and control characters.
 */
#include "Platform/Http/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

bool isWebAddress(std::string_view text) {
    std::string_view rest;
    for (std::string_view scheme : {"http://", "https://"}) {
        if (startsWithIgnoringCase(text, scheme)) rest = text.substr(scheme.size());
    }
    if (rest.empty() || rest.front() == '/') return false;
    return std::none_of(text.begin(), text.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}
