#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/UIKit/NSAttributedString.h"
#include "Platform/UIKit/UIFont.h"
#include "Platform/UIKit/UIView.h"

enum class NSTextAlignment { Left, Center, Right, Justified, Natural };

enum class NSLineBreakMode {
    ByWordWrapping,
    ByCharWrapping,
    ByClipping,
    ByTruncatingHead,
    ByTruncatingTail,
    ByTruncatingMiddle
};

// A read-only text. It measures and wraps with the fixed text metric (TextMetrics.h), so its
// natural size and what fits in its bounds are exact: the description shows the lines a person
// sees, cut to the bounds with "…" where the line-break mode truncates. A one-line label that
// adjusts its font size to the width first shrinks the font until the text fits, down to the
// minimum scale factor (with none, down to a 1-point font). A label that has not been given a
// size yet shows its whole text. Labels take no touches unless told to.
class UILabel : public UIView {
public:
    UILabel();
    explicit UILabel(CGRect frame);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    // Setting an attributed text sets the text and takes its font and colour.
    NSAttributedString attributedText() const;
    void setAttributedText(const NSAttributedString& text);

    const UIFont& font() const { return font_; }
    void setFont(const UIFont& font);
    const UIColor& textColor() const { return textColor_; }
    void setTextColor(const UIColor& color) { textColor_ = color; }
    const std::optional<UIColor>& highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(std::optional<UIColor> color) { highlightedTextColor_ = color; }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    NSTextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(NSTextAlignment alignment) { alignment_ = alignment; }
    // 0 means as many lines as the text needs.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    NSLineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(NSLineBreakMode mode) { lineBreakMode_ = mode; }
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSizeToFitWidth_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts) { adjustsFontSizeToFitWidth_ = adjusts; }
    CGFloat minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(CGFloat factor) { minimumScaleFactor_ = factor; }
    CGFloat preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
    void setPreferredMaxLayoutWidth(CGFloat width) { preferredMaxLayoutWidth_ = width; }

    // The text's size: one line unless numberOfLines allows more, wrapped at `size.width`
    // (no limit when 0 or less), at most numberOfLines lines; line spacing adds between lines.
    CGSize sizeThatFits(CGSize size) const override;
    // The rectangle the text takes inside `bounds`, at most `lines` lines (0: no limit).
    CGRect textRectForBounds(CGRect bounds, int lines) const;

    // The lines a person sees in the current bounds.
    std::vector<std::string> displayedLines() const;
    // The font those lines are drawn in: the label's font, or smaller where it adjusts to the width.
    UIFont displayedFont() const;

    // A control that shows this label as part of its own line leaves it out of descriptions.
    void setOmittedFromDescription(bool omitted) { omittedFromDescription_ = omitted; }
    void describe(ScreenDescription& description) const override;
    std::string accessibilityLabel() const override { return text_; }

    std::string className() const override { return "UILabel"; }

private:
    // Everything the shown lines depend on. They are worked out once for each, so a long text is
    // not wrapped again at every description of the screen.
    struct LinesKey {
        uint64_t textVersion = 0;
        CGSize size;
        UIFont font;
        int numberOfLines = 1;
        NSLineBreakMode lineBreakMode = NSLineBreakMode::ByTruncatingTail;
        std::optional<CGFloat> lineSpacing;
        bool adjustsFontSizeToFitWidth = false;
        CGFloat minimumScaleFactor = 0;
        bool operator==(const LinesKey&) const = default;
    };
    struct ShownText {
        LinesKey key;
        UIFont font;
        std::vector<std::string> lines;
    };

    CGFloat lineSpacing() const { return lineSpacing_.value_or(0); }
    LinesKey linesKey() const;
    const ShownText& shownText() const;
    UIFont fontFittingWidth(CGFloat width) const;
    std::vector<std::string> linesForBounds(const UIFont& font) const;
    std::string truncatedLine(const std::vector<std::string>& rest, const std::string& line,
                              const UIFont& font, CGFloat width) const;

    std::string text_;
    uint64_t textVersion_ = 0;
    std::optional<CGFloat> lineSpacing_;
    UIFont font_ = UIFont::systemFontOfSize(17);
    UIColor textColor_ = UIColor::blackColor();
    std::optional<UIColor> highlightedTextColor_;
    bool highlighted_ = false;
    bool enabled_ = true;
    NSTextAlignment alignment_ = NSTextAlignment::Natural;
    int numberOfLines_ = 1;
    NSLineBreakMode lineBreakMode_ = NSLineBreakMode::ByTruncatingTail;
    bool adjustsFontSizeToFitWidth_ = false;
    CGFloat minimumScaleFactor_ = 0;
    CGFloat preferredMaxLayoutWidth_ = 0;
    bool omittedFromDescription_ = false;
    mutable std::optional<ShownText> shownText_;
};

using UILabelPtr = std::shared_ptr<UILabel>;
