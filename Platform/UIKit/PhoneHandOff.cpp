/*
 * Turns a URL and whether it was opened into one sentence for the person. The scheme is tested
 * first for calls, messages and mail, then the whole URL for maps and store pages, and what
 * remains falls to the browser or another app.
 */
#include "Platform/UIKit/PhoneHandOff.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

std::string lowercasedForHandOff(std::string_view text) {
    std::string lower(text);
    // Taken as unsigned char because tolower is undefined for negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// What follows "scheme:" and its slashes: the number, the address.
std::string_view afterScheme(std::string_view url) {
    url.remove_prefix(url.find(':') + 1);
    while (url.starts_with('/')) url.remove_prefix(1);
    return url;
}

bool isStorePage(std::string_view url) {
    for (std::string_view store : {"itms-apps:", "itms-services:", "https://itunes.apple.com/",
                                   "http://itunes.apple.com/", "https://apps.apple.com/"}) {
        if (url.starts_with(store)) return true;
    }
    return false;
}

}  // namespace

std::string handOffOfURL(const std::string& url, bool opened) {
    size_t colon = url.find(':');
    if (!opened || colon == std::string::npos) return "no app on the phone opens " + url;
    std::string scheme = lowercasedForHandOff(std::string_view(url).substr(0, colon));
    // Used for matching only; the sentences show the URL in its own letter case.
    std::string lower = lowercasedForHandOff(url);
    std::string rest(afterScheme(url));
    if (scheme == "tel" || scheme == "telprompt") return "placed a call to " + rest;
    if (scheme == "sms") return "opened messages to " + rest;
    if (scheme == "mailto") return "opened mail to " + rest;
    if (scheme == "maps" || lower.starts_with("http://maps.apple.com") ||
        lower.starts_with("https://maps.apple.com"))
        return "opened the maps at " + url;
    // Must come before the browser case, since store pages can be http or https links too.
    if (isStorePage(lower)) return "opened the store page " + url;
    if (scheme == "http" || scheme == "https") return "opened in the browser " + url;
    return "opened the app of " + url;
}
