#include "Platform/UIKit/UILabel.h"

#include <algorithm>
#include <cmath>

#include "Platform/Foundation/NSRange.h"
#include "Platform/UIKit/TextMetrics.h"

namespace {

const std::string kEllipsis = "…";

}  // namespace

UILabel::UILabel() {
    setUserInteractionEnabled(false);
}

UILabel::UILabel(CGRect frame) : UIView(frame) {
    setUserInteractionEnabled(false);
}

void UILabel::setText(std::string text) {
    text_ = std::move(text);
    lineSpacing_.reset();
}

NSAttributedString UILabel::attributedText() const {
    TextAttributes attributes{textColor_, font_};
    return NSAttributedString(text_, attributes, lineSpacing_);
}

void UILabel::setAttributedText(const NSAttributedString& text) {
    text_ = text.string();
    lineSpacing_ = text.lineSpacing();
    if (text.attributes().font) font_ = *text.attributes().font;
    if (text.attributes().foregroundColor) textColor_ = *text.attributes().foregroundColor;
}

void UILabel::setFont(const UIFont& font) {
    font_ = font;
}

void UILabel::setNumberOfLines(int lines) {
    numberOfLines_ = std::max(0, lines);
}

CGSize UILabel::sizeThatFits(CGSize size) const {
    CGFloat maxWidth = numberOfLines_ == 1 ? 0 : size.width;
    auto lines = TextMetrics::lines(text_, font_, maxWidth, numberOfLines_);
    CGFloat width = 0;
    for (const auto& line : lines) width = std::max(width, TextMetrics::widthOfLine(line, font_));
    CGFloat height = static_cast<CGFloat>(lines.size()) * font_.lineHeight();
    if (lines.size() > 1) height += static_cast<CGFloat>(lines.size() - 1) * lineSpacing();
    return {width, height};
}

CGRect UILabel::textRectForBounds(CGRect bounds, int lines) const {
    auto wrapped = TextMetrics::lines(text_, font_, bounds.size.width, lines);
    CGFloat width = 0;
    for (const auto& line : wrapped) width = std::max(width, TextMetrics::widthOfLine(line, font_));
    CGFloat height = static_cast<CGFloat>(wrapped.size()) * font_.lineHeight();
    if (wrapped.size() > 1) height += static_cast<CGFloat>(wrapped.size() - 1) * lineSpacing();
    return {bounds.origin, {width, height}};
}

std::string UILabel::truncatedLine(const std::string& rest, const std::string& line, CGFloat width) const {
    auto fits = [&](const std::string& candidate) {
        return TextMetrics::widthOfLine(candidate, font_) <= width;
    };
    auto characters = utf8Characters(rest);
    switch (lineBreakMode_) {
        case NSLineBreakMode::ByTruncatingHead: {
            std::string tail;
            for (auto it = characters.rbegin(); it != characters.rend(); ++it) {
                if (!fits(kEllipsis + *it + tail)) break;
                tail = *it + tail;
            }
            return kEllipsis + tail;
        }
        case NSLineBreakMode::ByTruncatingMiddle: {
            std::string head, tail;
            size_t front = 0, back = characters.size();
            for (bool fromFront = true; front < back; fromFront = !fromFront) {
                std::string nextHead = fromFront ? head + characters[front] : head;
                std::string nextTail = fromFront ? tail : characters[back - 1] + tail;
                if (!fits(nextHead + kEllipsis + nextTail)) break;
                head = nextHead;
                tail = nextTail;
                if (fromFront) {
                    ++front;
                } else {
                    --back;
                }
            }
            return head + kEllipsis + tail;
        }
        case NSLineBreakMode::ByTruncatingTail: {
            std::string head;
            for (const auto& character : characters) {
                if (!fits(head + character + kEllipsis)) break;
                head += character;
            }
            return head + kEllipsis;
        }
        case NSLineBreakMode::ByWordWrapping:
        case NSLineBreakMode::ByCharWrapping:
        case NSLineBreakMode::ByClipping:
            break;
    }
    return line;
}

std::vector<std::string> UILabel::displayedLines() const {
    if (text_.empty()) return {};
    CGSize size = bounds().size;
    if (size.width <= 0 || size.height <= 0) return TextMetrics::lines(text_, font_, 0);
    // At least one line shows even when the label is shorter than a line, as UIKit draws it clipped.
    CGFloat step = font_.lineHeight() + lineSpacing();
    int fitting = std::max(1, static_cast<int>(std::floor((size.height + lineSpacing()) / step + 1e-9)));
    int limit = numberOfLines_ == 0 ? fitting : std::min(numberOfLines_, fitting);
    auto all = TextMetrics::lines(text_, font_, size.width);
    if (static_cast<int>(all.size()) <= limit) return all;
    std::string rest;
    for (size_t i = static_cast<size_t>(limit) - 1; i < all.size(); ++i) rest += all[i];
    std::vector<std::string> shown(all.begin(), all.begin() + limit);
    shown.back() = truncatedLine(rest, shown.back(), size.width);
    return shown;
}

void UILabel::describe(ScreenDescription& description) const {
    if (omittedFromDescription_ || text_.empty()) return;
    std::string shown;
    for (const auto& line : displayedLines()) {
        if (!shown.empty()) shown += "\n";
        shown += line;
    }
    description.addLine("label " + quotedForDescription(shown));
}
