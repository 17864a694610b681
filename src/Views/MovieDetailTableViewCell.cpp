/*
 * Shows one comment in a table row and turns a tap on its reply button into a request to the
 * screen around it. Binding fills the labels and keeps the comment, which the reply action later
 * reads for the name and id. The displayed text, its font size and its width come from the same
 * helpers and constants in both the static height calculation and the layout, so a table can size
 * a row before the row exists. The screen is looked up through the responder chain at tap time, so
 * the cell stores no link to it.
 */
#include "Views/MovieDetailTableViewCell.h"

#include "Platform/Foundation/Log.h"
#include "Platform/UIKit/TextMetrics.h"
#include "Platform/UIKit/UIScreen.h"
#include "Views/CommentPopping.h"

namespace {

constexpr CGFloat kTextLeft = 65;
// The comment text's width is the screen's less this margin.
constexpr CGFloat kTextMargin = 127;
// The row's height beyond its comment text.
constexpr CGFloat kRowFrame = 70;
// With kRowFrame at 70, text that starts at 55 leaves 15 points below it, so the two values have
// to change together.
constexpr CGFloat kTextTop = 55;
constexpr CGFloat kTextFontSize = 15;
// A reply reads "回复@<name>: <text>" and its reply prompt "回复@<name>:", with no blank after the
// colon; the span "@<name>:" starts after "回复".
const std::string kReplyPrefix = "回复@";
// Counted in UTF-16 units, not bytes: each of the two characters in "回复" is one unit, though it
// takes three bytes in UTF-8.
constexpr size_t kReplySpanStart = 2;

UIColor replyNameColor() {
    return UIColor::colorWithRed(0.18, 0.73, 0.58, 1);
}

// Taken from the screen and not from the row, because heightForComment is static and has no row to
// measure. Both callers must use this width or the text would wrap differently from the height
// reserved for it.
CGFloat textWidth() {
    return UIScreen::mainScreen().bounds().size.width - kTextMargin;
}

}  // namespace

MovieDetailTableViewCell::MovieDetailTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)),
      headImageView(
          std::make_shared<UIImageView>(CGRectMake(10, 10, 2 * kPortraitRadius, 2 * kPortraitRadius))),
      firstLabel(std::make_shared<UILabel>()),
      secondLabel(std::make_shared<UILabel>()),
      commentLabel(std::make_shared<ColoredSpanLabel>()),
      replyButton(std::make_shared<UIButton>()) {
    firstLabel->setFont(UIFont::systemFontOfSize(15));
    secondLabel->setFont(UIFont::systemFontOfSize(12));
    secondLabel->setTextColor(UIColor::lightGrayColor());
    commentLabel->setFont(UIFont::systemFontOfSize(kTextFontSize));
    commentLabel->setNumberOfLines(0);
    replyButton->setTitle("回复", UIControlStateNormal);
    replyButton->setTitleColor(UIColor::grayColor(), UIControlStateNormal);
    replyButton->addTarget(
        nullptr, [this](const std::shared_ptr<UIControl>&) { _popReplyView(); }, UIControlEventTouchUpInside);
    for (const std::shared_ptr<UIView>& view :
         {std::static_pointer_cast<UIView>(headImageView), std::static_pointer_cast<UIView>(firstLabel),
          std::static_pointer_cast<UIView>(secondLabel), std::static_pointer_cast<UIView>(commentLabel),
          std::static_pointer_cast<UIView>(replyButton)}) {
        contentView()->addSubview(view);
    }
}

std::string MovieDetailTableViewCell::displayedText(const Comment& comment) {
    std::string text = comment.comment.value_or("");
    if (!comment.isReply()) return text;
    // Reading replyTo here relies on isReply() being true only when a name is present.
    return kReplyPrefix + *comment.replyTo + ": " + text;
}

void MovieDetailTableViewCell::setCommentAll(const std::shared_ptr<Comment>& comment,
                                             std::shared_ptr<UIImage> placeholder) {
    headImageView->setImageWithURL(comment->headerUrl.value_or(""), std::move(placeholder));
    showComment(comment);
}

void MovieDetailTableViewCell::showComment(const std::shared_ptr<Comment>& comment) {
    firstLabel->setText(comment->userName.value_or(""));
    secondLabel->setText(comment->createTime.value_or(""));
    // The span covers the name plus two units for "@" and ":". For a reply to "Tom" it starts at 2
    // and has length 3 + 2 = 5, which is exactly "@Tom:". An ordinary comment passes an empty
    // list.
    std::vector<ColoredSpan> spans;
    if (comment->isReply())
        spans.push_back({NSMakeRange(kReplySpanStart, utf16Length(*comment->replyTo) + 2), replyNameColor()});
    commentLabel->setText(displayedText(*comment), std::move(spans));
    // Kept for _popReplyView, which needs the author's name and the id of the comment on show.
    commentAll = comment;
    setNeedsLayout();
}

// A text measured at 36 points gives a row of 36 + 70 = 106.
CGFloat MovieDetailTableViewCell::heightForComment(const Comment& comment) {
    return TextMetrics::sizeOfText(displayedText(comment), UIFont::systemFontOfSize(kTextFontSize),
                                   textWidth())
               .height +
           kRowFrame;
}

void MovieDetailTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    CGFloat width = bounds().size.width;
    headImageView->layer().cornerRadius = kPortraitRadius;
    headImageView->layer().masksToBounds = true;
    firstLabel->setFrame(CGRectMake(kTextLeft, 10, width - kTextLeft - 60, 20));
    secondLabel->setFrame(CGRectMake(kTextLeft, 32, width - kTextLeft - 60, 16));
    replyButton->setFrame(CGRectMake(width - 50, 10, 40, 25));
    CGSize text = TextMetrics::sizeOfText(commentLabel->text(), commentLabel->font(), textWidth());
    commentLabel->setFrame(CGRectMake(kTextLeft, kTextTop, textWidth(), text.height));
}

void MovieDetailTableViewCell::_popReplyView() {
    logLine("replyButton clicked");
    auto* screen = cellNextResponder();
    // The tap is dropped when no enclosing screen takes replies or no comment has been bound yet.
    if (!screen || !commentAll) return;
    // The prompt names this comment's author, not the person that comment answered. A missing id
    // is sent as "0".
    screen->_popCommentTextView(kReplyPrefix + commentAll->userName.value_or("") + ":",
                                std::to_string(commentAll->commentId.value_or(0)));
}

CommentPopping* MovieDetailTableViewCell::cellNextResponder() const {
    auto parent = superview();
    // The walk starts at the superview, so a cell outside any view skips the loop and yields null.
    // The cast tests each responder's runtime type, so the nearest match wins.
    for (UIResponder* next = parent.get(); next; next = next->nextResponder()) {
        if (auto* screen = dynamic_cast<CommentPopping*>(next)) return screen;
    }
    return nullptr;
}
