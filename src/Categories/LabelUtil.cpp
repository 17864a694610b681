/*
 * Measures label text through TextMetrics and builds configured labels. widthThatWouldFit is
 * boundingRectWithSize with an unbounded width, so both leave the label's line count at 0. The
 * factories differ in whether a frame or a text is set, while the spacing helper changes the label
 * it is given.
 */
#include "Categories/LabelUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/UIKit/TextMetrics.h"

CGSize boundingRectWithSize(UILabel& label, CGSize size) {
    label.setNumberOfLines(0);
    const UIFont& font = label.font();
    CGFloat lineHeight = font.lineHeight();
    int visibleLines = 0;
    if (size.height > 0 && lineHeight > 0) {
        // Only whole lines count: height 50 with a line height of 20 gives 2, and height 10 still
        // gives 1.
        visibleLines = std::max(1, static_cast<int>(std::floor(size.height / lineHeight)));
    }
    return TextMetrics::sizeOfText(label.text(), font, size.width, visibleLines);
}

CGFloat widthThatWouldFit(UILabel& label) {
    return boundingRectWithSize(label, {std::numeric_limits<CGFloat>::max(), label.frame().size.height})
        .width;
}

UILabelPtr labelWithFrame(CGRect frame, const std::string& text, const UIColor& textColor,
                          const UIFont& font) {
    auto label = std::make_shared<UILabel>(frame);
    label->setText(text);
    label->setTextColor(textColor);
    label->setFont(font);
    return label;
}

UILabelPtr labelWithText(const std::string& text, const UIColor& textColor, const UIFont& font) {
    auto label = std::make_shared<UILabel>();
    label->setText(text);
    label->setTextColor(textColor);
    label->setFont(font);
    return label;
}

UILabelPtr labelWithtextColor(const UIColor& textColor, const UIFont& font) {
    auto label = std::make_shared<UILabel>();
    label->setTextColor(textColor);
    label->setFont(font);
    return label;
}

// Returns a reference to the caller's own pointer, null included, so the result must not outlive
// that argument.
const UILabelPtr& worldSpaceWithLable(const UILabelPtr& label, const std::string& string, int lineSpace) {
    if (!label) return label;
    label->setAttributedText(NSAttributedString(string, {}, lineSpace));
    label->sizeToFit();
    return label;
}
