/*
 * Takes the scheme off the front of a request's address; an address with no ':' gives an empty
 * string.
 */
#include "Platform/UIKit/URLRequest.h"

#include <algorithm>
#include <cctype>

std::string URLRequest::scheme() const {
    auto colon = url.find(':');
    if (colon == std::string::npos) return {};
    std::string s = url.substr(0, colon);
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
