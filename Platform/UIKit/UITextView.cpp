/*
 * Keeps a text view's text, scrollable height and editing state in step. Typing and the keyboard
 * methods all end in replace(), which asks the delegate, changes the text, measures again and then
 * reports; setText() goes past the delegate. Editing means being first responder: the delegate can
 * refuse its start and its end, and a request made before there is a window is kept for later.
 */
#include "Platform/UIKit/UITextView.h"

#include <algorithm>

#include "Platform/UIKit/TextMetrics.h"
#include "Platform/UIKit/UIWindow.h"

namespace {

// The text container's padding on each side of a line.
constexpr CGFloat kLinePadding = 5;

}  // namespace

UITextView::UITextView() : UITextView(CGRectZero) {}

UITextView::UITextView(CGRect frame) : UIScrollView(frame) {
    setBackgroundColor(UIColor::whiteColor());
}

void UITextView::setText(std::string text) {
    text_ = std::move(text);
    updateContentSize();
}

void UITextView::setFont(const UIFont& font) {
    font_ = font;
    updateContentSize();
}

void UITextView::setTextContainerInset(UIEdgeInsets inset) {
    textContainerInset_ = inset;
    updateContentSize();
}

void UITextView::setDelegate(std::weak_ptr<UITextViewDelegate> delegate) {
    // Locked before the move, which leaves the parameter empty.
    auto strong = delegate.lock();
    delegate_ = std::move(delegate);
    UIScrollView::setDelegate(std::weak_ptr<UIScrollViewDelegate>(strong));
}

CGSize UITextView::sizeThatFits(CGSize size) const {
    // With the default insets and a width of 320, the text wraps at 320 - 10 = 310.
    CGFloat padding = 2 * kLinePadding + textContainerInset_.left + textContainerInset_.right;
    CGFloat width = size.width > 0 ? size.width - padding : 0;
    CGSize text = TextMetrics::sizeOfText(text_, font_, width);
    // Empty text still takes the height of one line.
    CGFloat height = std::max(text.height, font_.lineHeight());
    return {size.width > 0 ? size.width : text.width + padding,
            height + textContainerInset_.top + textContainerInset_.bottom};
}

void UITextView::updateContentSize() {
    CGFloat width = bounds().size.width;
    setContentSize({width, sizeThatFits({width, 0}).height});
}

void UITextView::layoutSubviews() {
    updateContentSize();
}

bool UITextView::canBecomeFirstResponder() const {
    return editable_ && window() != nullptr;
}

bool UITextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (editable_ && !window()) {
        // False here means not yet: UIView tries again after the view enters a window. A read-only
        // view leaves no such wish.
        becomeFirstResponderOnceInWindow();
        return false;
    }
    if (!canBecomeFirstResponder()) return false;
    // A delegate callback may release the last other reference to this view.
    auto keep = shared_from_this();
    auto d = delegate();
    if (d && !d->textViewShouldBeginEditing(*this)) return false;
    if (!UIScrollView::becomeFirstResponder()) return false;
    if (d) d->textViewDidBeginEditing(*this);
    return true;
}

bool UITextView::resignFirstResponder() {
    // Comes before the early return, so that resigning also cancels a wish still waiting for a
    // window.
    dropFirstResponderWish();
    if (!isFirstResponder()) return UIScrollView::resignFirstResponder();
    auto keep = shared_from_this();
    auto d = delegate();
    if (d && !d->textViewShouldEndEditing(*this)) return false;
    UIScrollView::resignFirstResponder();
    if (d) d->textViewDidEndEditing(*this);
    return true;
}

void UITextView::touchesEnded(const std::vector<UITouch>& touches) {
    if (isInteractiveInTree()) becomeFirstResponder();
    UIScrollView::touchesEnded(touches);
}

bool UITextView::replace(NSRange range, const std::string& replacement) {
    auto d = delegate();
    if (d && !d->textViewShouldChangeTextInRange(*this, range, replacement)) return false;
    text_ = stringByReplacingCharactersInRange(text_, range, replacement);
    updateContentSize();
    if (d) d->textViewDidChange(*this);
    return true;
}

// True means that the view had the keyboard, not that the delegate accepted the characters.
bool UITextView::typeText(const std::string& text) {
    if (!isFirstResponder() && !(isInteractiveInTree() && becomeFirstResponder())) return false;
    for (const auto& character : utf8Characters(text)) insertText(character);
    return true;
}

void UITextView::insertText(const std::string& text) {
    auto keep = shared_from_this();
    for (size_t start = 0; start < text.size();) {
        // A delegate may end editing when it sees a line break; then the typing stops.
        if (!isFirstResponder()) break;
        size_t end = text.find('\n', start);
        // "ab\ncd" becomes three edits: "ab" up to the break, then the break alone because it lies
        // at start, then "cd".
        end = end == start ? start + 1 : std::min(end, text.size());
        replace({utf16Length(text_), 0}, text.substr(start, end - start));
        start = end;
    }
}

void UITextView::deleteBackward() {
    if (!isFirstResponder() || text_.empty()) return;
    // Ranges count UTF-16 units, not bytes: if the last character takes 2 of 3 units, the range is
    // {1, 2}.
    size_t last = utf16Length(utf8Characters(text_).back());
    replace({utf16Length(text_) - last, last}, "");
}

void UITextView::describe(ScreenDescription& description) const {
    std::string line = "text view " + quotedForDescription(text_);
    if (isFirstResponder()) line += " editing";
    if (!editable_) line += " read-only";
    description.addLine(line);
}
