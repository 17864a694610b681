#pragma once

#include <optional>
#include <string>

#include "Platform/UIKit/TextAttributes.h"

// A text with one set of attributes over all of it, the only kind the app builds (a coloured
// placeholder, a line-spaced paragraph, a plain title): font and colour, and the paragraph's
// line spacing. An unset attribute leaves the view's own value in force.
class NSAttributedString {
public:
    NSAttributedString() = default;
    explicit NSAttributedString(std::string string, TextAttributes attributes = {},
                                std::optional<CGFloat> lineSpacing = std::nullopt)
        : string_(std::move(string)), attributes_(std::move(attributes)), lineSpacing_(lineSpacing) {}

    const std::string& string() const { return string_; }
    const TextAttributes& attributes() const { return attributes_; }
    const std::optional<CGFloat>& lineSpacing() const { return lineSpacing_; }
    bool operator==(const NSAttributedString&) const = default;

private:
    std::string string_;
    TextAttributes attributes_;
    std::optional<CGFloat> lineSpacing_;
};
