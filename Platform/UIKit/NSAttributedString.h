#pragma once

#include <optional>
#include <string>

#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIFont.h"

// The text attributes screens set: font, colour and line spacing. An unset attribute leaves the
// view's own value in force.
struct UITextAttributes {
    std::optional<UIFont> font;
    std::optional<UIColor> foregroundColor;
    std::optional<CGFloat> lineSpacing;
    bool operator==(const UITextAttributes&) const = default;
};

// A text with one set of attributes over all of it, the only kind the app builds (a coloured
// placeholder, a line-spaced paragraph, a plain title).
class NSAttributedString {
  public:
    NSAttributedString() = default;
    explicit NSAttributedString(std::string string, UITextAttributes attributes = {})
        : string_(std::move(string)), attributes_(std::move(attributes)) {}

    const std::string& string() const { return string_; }
    const UITextAttributes& attributes() const { return attributes_; }
    bool operator==(const NSAttributedString&) const = default;

  private:
    std::string string_;
    UITextAttributes attributes_;
};
