#pragma once

#include <string>

#include "Platform/UIKit/UITextView.h"

// A text view that shows a grey hint while its text is empty. The hint is what a person looks
// for to type into it (`type <hint> …` in the terminal).
// Its description line while empty: `text view placeholder "…"`.
class PlaceholderTextView : public UITextView {
public:
    using UITextView::UITextView;

    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder) { placeholder_ = std::move(placeholder); }
    const UIColor& placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(const UIColor& color) { placeholderColor_ = color; }
    // Whether the hint shows now.
    bool isShowingPlaceholder() const { return text().empty() && !placeholder_.empty(); }

    std::string inputPlaceholder() const override { return placeholder_; }
    void describe(ScreenDescription& description) const override;

    std::string className() const override { return "PlaceholderTextView"; }

private:
    std::string placeholder_;
    UIColor placeholderColor_ = UIColor::colorWithWhite(0.7, 1);
};
