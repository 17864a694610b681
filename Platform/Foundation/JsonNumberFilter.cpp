#include "Platform/Foundation/JsonNumberFilter.h"

#include <cmath>
#include <cstdlib>

namespace {

bool isDigit(std::string_view text, size_t at) {
    return at < text.size() && text[at] >= '0' && text[at] <= '9';
}

size_t skipDigits(std::string_view text, size_t at) {
    while (isDigit(text, at)) ++at;
    return at;
}

}  // namespace

bool jsonNumberHeld(std::string_view token) {
    // JSON's grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    size_t at = 0;
    if (at < token.size() && token[at] == '-') ++at;
    if (!isDigit(token, at)) return true;
    at = token[at] == '0' ? at + 1 : skipDigits(token, at);
    if (at < token.size() && token[at] == '.') {
        if (!isDigit(token, ++at)) return true;
        at = skipDigits(token, at);
    }
    bool scaled = false;
    if (at < token.size() && (token[at] == 'e' || token[at] == 'E')) {
        scaled = true;
        ++at;
        if (at < token.size() && (token[at] == '+' || token[at] == '-')) ++at;
        if (!isDigit(token, at)) return true;
        at = skipDigits(token, at);
    }
    if (at != token.size()) return true;
    // Fewer than 309 digits before the point stay below 1e308, which a double holds.
    if (!scaled && token.size() < 309) return true;
    // As the parser reads it: strtod, whose result the parser refuses when it is not finite.
    return std::isfinite(std::strtod(std::string(token).c_str(), nullptr));
}
