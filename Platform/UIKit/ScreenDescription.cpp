#include "Platform/UIKit/ScreenDescription.h"

#include <algorithm>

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
    return false;
}

std::string quotedForDescription(const std::string& text) {
    std::string out = "\"";
    out.reserve(text.size() + 2);
    for (size_t start = 0; start < text.size();) {
        size_t lineEnd = std::min(text.find('\n', start), text.size());
        out.append(text, start, lineEnd - start);
        if (lineEnd < text.size()) out += "\\n";
        start = lineEnd + 1;
    }
    return out + "\"";
}
