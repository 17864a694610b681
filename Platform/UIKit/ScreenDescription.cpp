/*
 * Collects lines with the depth current when each was added, and turns depth into spaces only when
 * the full text is asked for. Searches therefore see a line without its indentation.
 */
#include "Platform/UIKit/ScreenDescription.h"

#include "Platform/Foundation/ControlCharacters.h"

void ScreenDescription::addLine(std::string_view text) {
    lines_.push_back({depth_, escapingControlCharacters(text)});
}

std::string ScreenDescription::text() const {
    std::string out;
    for (const auto& line : lines_) {
        out.append(static_cast<size_t>(line.depth) * 2, ' ');
        out += line.text;
        out += '\n';
    }
    return out;
}

bool ScreenDescription::contains(const std::string& fragment) const {
    for (const auto& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    // A fragment spanning two lines is not found, as each line is searched alone.
    return false;
}

std::string quotedForDescription(const std::string& text) {
    // A quote or backslash in the text is escaped, so that every line reads one way.
    std::string out = "\"";
    out.reserve(text.size() + 2);
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else {
            // The text a"b is written as "a\"b".
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
    }
    return out + "\"";
}
