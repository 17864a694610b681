#include "Platform/UIKit/UILabel.h"

#include <algorithm>
#include <cmath>

#include "Platform/Foundation/NSRange.h"
#include "Platform/UIKit/TextMetrics.h"

namespace {

const std::string kEllipsis = "…";
// The smallest font a label shrinks to when it has no minimum scale factor.
constexpr CGFloat kSmallestFontSize = 1;

// Where the character that ends at byte `end` starts, as utf8Characters would have cut it.
size_t characterStartBefore(std::string_view text, size_t end) {
    size_t start = end - 1;
    while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    return utf8CharacterLength(text, start) == end - start ? start : end - 1;
}

// The characters from `offset` on, without line breaks, as the last shown line's truncation reads
// them. Of a longer text only the first and the last `keep` characters are read: no more than
// that fit on one line, so a long text costs no more than a short one.
std::vector<std::string> restOfText(std::string_view text, size_t offset, size_t keep) {
    std::vector<std::string> first;
    size_t pos = offset;
    while (pos < text.size() && first.size() < keep) {
        std::string_view character = text.substr(pos, utf8CharacterLength(text, pos));
        pos += character.size();
        if (character != "\n") first.emplace_back(character);
    }
    std::vector<std::string> last;
    for (size_t end = text.size(); end > pos && last.size() < keep;) {
        size_t start = std::max(pos, characterStartBefore(text, end));
        std::string_view character = text.substr(start, end - start);
        end = start;
        if (character != "\n") last.emplace_back(character);
    }
    first.insert(first.end(), last.rbegin(), last.rend());
    return first;
}

// Byte offset where line `index` of `lines`, cut from `text`, starts: a line that ended at a
// line break was followed by it.
size_t lineStart(std::string_view text, const std::vector<std::string>& lines, size_t index) {
    size_t offset = 0;
    for (size_t i = 0; i < index; ++i) {
        offset += lines[i].size();
        if (offset < text.size() && text[offset] == '\n') ++offset;
    }
    return offset;
}

}  // namespace

UILabel::UILabel() {
    setUserInteractionEnabled(false);
}

UILabel::UILabel(CGRect frame) : UIView(frame) {
    setUserInteractionEnabled(false);
}

void UILabel::setText(std::string text) {
    text_ = std::move(text);
    ++textVersion_;
    lineSpacing_.reset();
}

NSAttributedString UILabel::attributedText() const {
    TextAttributes attributes{textColor_, font_};
    return NSAttributedString(text_, attributes, lineSpacing_);
}

void UILabel::setAttributedText(const NSAttributedString& text) {
    text_ = text.string();
    ++textVersion_;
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

std::string UILabel::truncatedLine(const std::vector<std::string>& characters, const std::string& line,
                                   const UIFont& font, CGFloat width) const {
    auto fits = [&](const std::string& candidate) {
        return TextMetrics::widthOfLine(candidate, font) <= width;
    };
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
    return shownText().lines;
}

UIFont UILabel::displayedFont() const {
    return shownText().font;
}

UILabel::LinesKey UILabel::linesKey() const {
    return {textVersion_,
            bounds().size,
            font_,
            numberOfLines_,
            lineBreakMode_,
            lineSpacing_,
            adjustsFontSizeToFitWidth_,
            minimumScaleFactor_};
}

const UILabel::ShownText& UILabel::shownText() const {
    LinesKey key = linesKey();
    if (!shownText_ || shownText_->key != key) {
        UIFont font = fontFittingWidth(key.size.width);
        shownText_ = ShownText{key, font, linesForBounds(font)};
    }
    return *shownText_;
}

// Only a one-line label shrinks its font; the size is rounded down to a hundredth of a point so
// that the text it was worked out for really fits.
UIFont UILabel::fontFittingWidth(CGFloat width) const {
    if (!adjustsFontSizeToFitWidth_ || numberOfLines_ != 1 || width <= 0) return font_;
    std::string_view firstLine = std::string_view(text_).substr(0, text_.find('\n'));
    CGFloat natural = TextMetrics::widthOfLine(firstLine, font_);
    if (natural <= width) return font_;
    CGFloat smallest = minimumScaleFactor_ > 0 ? font_.pointSize() * minimumScaleFactor_ : kSmallestFontSize;
    CGFloat fitting = std::floor(font_.pointSize() * width / natural * 100) / 100;
    return font_.fontWithSize(std::max(fitting, std::min(smallest, font_.pointSize())));
}

std::vector<std::string> UILabel::linesForBounds(const UIFont& font) const {
    if (text_.empty()) return {};
    CGSize size = bounds().size;
    if (size.width <= 0 || size.height <= 0) return TextMetrics::lines(text_, font, 0);
    // At least one line shows even when the label is shorter than a line, as UIKit draws it clipped.
    CGFloat step = font.lineHeight() + lineSpacing();
    int fitting = std::max(1, static_cast<int>(std::floor((size.height + lineSpacing()) / step + 1e-9)));
    int limit = numberOfLines_ == 0 ? fitting : std::min(numberOfLines_, fitting);
    // One line more than can show tells whether the text goes on; the rest is never wrapped.
    auto shown = TextMetrics::lines(text_, font, size.width, limit + 1);
    if (static_cast<int>(shown.size()) <= limit) return shown;
    shown.resize(static_cast<size_t>(limit));
    bool truncates = lineBreakMode_ == NSLineBreakMode::ByTruncatingHead ||
                     lineBreakMode_ == NSLineBreakMode::ByTruncatingMiddle ||
                     lineBreakMode_ == NSLineBreakMode::ByTruncatingTail;
    if (!truncates) return shown;
    CGFloat narrowest = font.pointSize() / 2;
    size_t keep = narrowest > 0 ? static_cast<size_t>(std::min<CGFloat>(size.width / narrowest + 2,
                                                                        static_cast<CGFloat>(text_.size())))
                                : text_.size();
    auto rest = restOfText(text_, lineStart(text_, shown, shown.size() - 1), keep);
    shown.back() = truncatedLine(rest, shown.back(), font, size.width);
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
