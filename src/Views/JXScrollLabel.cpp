/*
 * Scrolls a text that is too wide for its control by moving the content offset over two labels,
 * the text and a copy behind it. The constructor measures the text and places the copy; changing
 * the frame or the gap places it again. Each pass ends on the copy, jumps back to the start and
 * schedules the next through startScroll, which checks the width anew.
 */
#include "Views/JXScrollLabel.h"

#include <chrono>
#include <cmath>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/TextMetrics.h"

JXScrollLabel::JXScrollLabel(CGRect frame, const std::string& text, CGFloat fontSize) : UIScrollView(frame) {
    setBounces(false);
    setAlwaysBounceHorizontal(false);
    setAlwaysBounceVertical(false);
    // Touches can't move the text, so the offset is left to the animation.
    setUserInteractionEnabled(false);
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);

    UIFont font = UIFont::systemFontOfSize(fontSize);
    CGSize size = calTextSize(text, font);
    textLabel_ = std::make_shared<UILabel>(CGRectMake(0, 0, size.width, size.height));
    textLabel_->setText(text);
    textLabel_->setTextAlignment(NSTextAlignment::Center);
    textLabel_->setFont(font);
    addSubview(textLabel_);
    placeCopy();
}

// Rounding up keeps a label from being narrower than its text: 120.2 × 19.1 becomes 121 × 20.
CGSize JXScrollLabel::calTextSize(const std::string& text, const UIFont& font) {
    CGSize size = TextMetrics::sizeOfText(text, font);
    return {std::ceil(size.width), std::ceil(size.height)};
}

// A text exactly as wide as the control counts as fitting.
bool JXScrollLabel::needScroll() const {
    return textLabel_ && textLabel_->frame().size.width > bounds().size.width;
}

void JXScrollLabel::setFadeLength(CGFloat fadeLength) {
    fadeLength_ = fadeLength;
    placeCopy();
}

// The copy may not exist yet; placeCopy takes the colour over from the text when it makes one.
void JXScrollLabel::setTextColor(const UIColor& color) {
    textLabel_->setTextColor(color);
    if (fadeLabel_) fadeLabel_->setTextColor(color);
}

void JXScrollLabel::setFrame(CGRect frame) {
    UIScrollView::setFrame(frame);
    CGRect textFrame = textLabel_->frame();
    // Centres the text vertically, before placeCopy gives the copy the same y.
    textFrame.origin.y = (frame.size.height - textFrame.size.height) / 2;
    textLabel_->setFrame(textFrame);
    placeCopy();
}

// The copy stands `fadeLength` after the text, so that one pass of w + fadeLength ends with the
// copy exactly where the text began.
void JXScrollLabel::placeCopy() {
    if (!needScroll()) return;
    CGRect textFrame = textLabel_->frame();
    if (!fadeLabel_) {
        fadeLabel_ = std::make_shared<UILabel>();
        fadeLabel_->setText(textLabel_->text());
        fadeLabel_->setTextAlignment(textLabel_->textAlignment());
        fadeLabel_->setFont(textLabel_->font());
        fadeLabel_->setTextColor(textLabel_->textColor());
        addSubview(fadeLabel_);
    }
    // With a text 260 wide and a gap of 30 the copy starts at x 290 and the content is 550 wide.
    fadeLabel_->setFrame(CGRectMake(textFrame.size.width + fadeLength_, textFrame.origin.y,
                                    textFrame.size.width, textFrame.size.height));
    setContentSize({CGRectGetMaxX(fadeLabel_->frame()), textFrame.size.height});
}

void JXScrollLabel::startScroll() {
    if (!needScroll()) return;
    std::weak_ptr<JXScrollLabel> weak = std::static_pointer_cast<JXScrollLabel>(shared_from_this());
    // Fixed for this pass; a new gap or frame counts from the next one. A 260-point text with a
    // gap of 30 moves by 290.
    CGFloat passLength = textLabel_->frame().size.width + fadeLength_;
    UIView::animateWithDuration(
        leftToRightDuration,
        [this, passLength] {
            setContentOffset({passLength, contentOffset().y});
        },
        [weak](bool finished) {
            auto self = weak.lock();
            // An interrupted animation ends the loop, and scrolling resumes only with another call
            // of startScroll.
            if (!self || !finished) return;
            // The jump isn't seen, because the copy now stands where the text stood at offset 0.
            self->setContentOffset({0, self->contentOffset().y});
            // Seconds to whole milliseconds: 0.5 gives 500.
            auto rest = std::chrono::milliseconds(std::llround(self->scrollInterval * 1000));
            dispatchAfter(rest, [weak] {
                if (auto self = weak.lock()) self->startScroll();
            });
        });
}
