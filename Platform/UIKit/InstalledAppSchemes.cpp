/*
 * Settles a scheme by lowering its case and looking first in a fixed set, then line by line
 * through a text file read anew. An unreadable file therefore costs only the listed schemes, not
 * the fixed ones.
 */
#include "Platform/UIKit/InstalledAppSchemes.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/RegularFileRead.h"

namespace {

std::string lowercased(std::string_view text) {
    std::string lower(text);
    // Taking each byte as unsigned char keeps tolower defined for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// "weixin://", "weixin:" and "weixin" all name the scheme "weixin".
std::string_view schemeOnLine(std::string_view line) {
    const char* space = " \t\r";
    size_t first = line.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    // With a first non-blank found, a last one exists too, so the length is at least 1: in "  tel:
    // " they are at 2 and 5, leaving the 4 characters "tel:".
    line = line.substr(first, line.find_last_not_of(space) - first + 1);
    if (line.starts_with('#')) return {};
    return line.substr(0, line.find(':'));
}

}  // namespace

namespace InstalledAppSchemes {

std::filesystem::path file() {
    return FileLocations::dataRoot() / "InstalledAppSchemes.txt";
}

// Far past any phone's apps: a larger list is no list of schemes.
constexpr size_t kLongestList = 64 * 1024;

bool answers(std::string_view scheme) {
    static const std::set<std::string> kSystemSchemes = {"http",   "https", "tel", "telprompt",
                                                         "mailto", "sms",   "maps"};
    std::string wanted = lowercased(scheme);
    // Blank and "#" lines come back as an empty scheme, which an empty question would match.
    if (wanted.empty()) return false;
    if (kSystemSchemes.contains(wanted)) return true;
    std::optional<std::string> listed = readRegularFile(file(), kLongestList);
    if (!listed) return false;
    std::istringstream lines(*listed);
    for (std::string line; std::getline(lines, line);) {
        if (lowercased(schemeOnLine(line)) == wanted) return true;
    }
    return false;
}

}  // namespace InstalledAppSchemes
