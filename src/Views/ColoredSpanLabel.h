#pragma once

#include <string>
#include <vector>

#include "Platform/Foundation/NSRange.h"
#include "Platform/UIKit/UILabel.h"

// A span of a label's text drawn in its own colour; the range counts UTF-16 units, as
// NSAttributedString ranges do.
struct ColoredSpan {
    NSRange range;
    UIColor color;
    bool operator==(const ColoredSpan&) const = default;
};

// A label whose text may carry spans in colours of their own (a replied name in a comment); the
// rest keeps the label's colour. A new text replaces the spans.
class ColoredSpanLabel : public UILabel {
public:
    using UILabel::UILabel;

    void setText(std::string text, std::vector<ColoredSpan> spans = {}) {
        UILabel::setText(std::move(text));
        spans_ = std::move(spans);
    }
    const std::vector<ColoredSpan>& coloredSpans() const { return spans_; }

    std::string className() const override { return "UILabel"; }

private:
    std::vector<ColoredSpan> spans_;
};
