/*
 * Shows a bottom sheet made of a full-screen backdrop and a content view that slides between just
 * below the screen and its bottom edge. buildContent() creates the content from the stored texts,
 * and setTitle() runs it again. show() and hide() only move the content and fade the backdrop. A
 * tapped button reaches buttonTapped(), which tells the delegate and then hides the sheet. The
 * sheet must be owned by a shared_ptr, because show(), hide() and buttonTapped() use
 * shared_from_this().
 */
#include "Views/PlimoActionSheet.h"

#include <algorithm>

#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIGestureRecognizers.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIWindow.h"
#include "Views/ViewAncestor.h"

namespace {

constexpr CGFloat kSheetTitleHeight = 50;
constexpr CGFloat kButtonHeight = 44;
constexpr CGFloat kGap = 5;
const UIColor kButtonTitleColor = UIColor::colorWithRGB255(0, 122, 255);

}  // namespace

PlimoActionSheet::PlimoActionSheet(std::string title, std::weak_ptr<PlimoActionSheetDelegate> delegate,
                                   std::string cancelButtonTitle, std::vector<std::string> otherButtonTitles)
    : UIView(UIScreen::mainScreen().bounds()),
      title_(std::move(title)),
      delegate_(std::move(delegate)),
      cancelButtonTitle_(std::move(cancelButtonTitle)),
      otherButtonTitles_(std::move(otherButtonTitles)) {
    setBackgroundColor(UIColor::clearColor());
    backdrop_ = std::make_shared<UIView>(bounds());
    backdrop_->setBackgroundColor(UIColor::blackColor());
    backdrop_->setAlpha(0);
    // The handler finds the sheet by walking up from the tapped view. Nothing is captured, so the
    // sheet does not end up owning a reference to itself, and shared_from_this() could not be used
    // in a constructor anyway.
    backdrop_->addGestureRecognizer(
        std::make_shared<UITapGestureRecognizer>([](const std::shared_ptr<UIGestureRecognizer>& tap) {
            if (auto sheet = ancestorOfType<PlimoActionSheet>(tap->view())) sheet->hide();
        }));
    addSubview(backdrop_);
    // Comes after the backdrop is added, so the content lies on top of it and its buttons get
    // their taps first.
    buildContent();
}

std::shared_ptr<UIButton> PlimoActionSheet::makeButton(const std::string& title, CGRect frame) {
    auto button = std::make_shared<UIButton>(frame);
    button->setBackgroundColor(UIColor::whiteColor());
    button->titleLabel()->setFont(UIFont::systemFontOfSize(18));
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(kButtonTitleColor, UIControlStateNormal);
    // As with the backdrop, the sheet is looked up from the sender at tap time instead of being
    // captured.
    button->addTarget(
        nullptr,
        [](const std::shared_ptr<UIControl>& sender) {
            if (auto sheet = ancestorOfType<PlimoActionSheet>(sender)) sheet->buttonTapped(sender);
        },
        UIControlEventTouchUpInside);
    return button;
}

void PlimoActionSheet::buildContent() {
    // Content resting exactly at the bottom edge counts as hidden, which is where the first build
    // leaves it. The old position has to be read before the old content is removed and replaced.
    bool shown = content_ && content_->frame().origin.y < bounds().size.height;
    if (content_) content_->removeFromSuperview();
    // These point into the old content. The title and cancel button are created only when their
    // texts are not empty, so stale pointers would otherwise survive a rebuild.
    buttons_.clear();
    titleLabel_.reset();
    cancelButton_.reset();

    // Keeps the proportion of 290 points on a 320-point screen; a 375-point screen gives about
    // 340.
    const CGFloat width = bounds().size.width * 290 / 320;
    auto block = std::make_shared<UIView>();
    block->setBackgroundColor(UIColor::whiteColor());
    block->layer().cornerRadius = kGap;
    block->setClipsToBounds(true);
    CGFloat y = 0;
    if (!title_.empty()) {
        titleLabel_ = std::make_shared<UILabel>(CGRectMake(0, 0, width, kSheetTitleHeight));
        titleLabel_->setText(title_);
        titleLabel_->setTextAlignment(NSTextAlignment::Center);
        titleLabel_->setTextColor(UIColor::blackColor());
        titleLabel_->setFont(UIFont::systemFontOfSize(15));
        titleLabel_->setBackgroundColor(UIColor::whiteColor());
        block->addSubview(titleLabel_);
        y = kSheetTitleHeight;
    }
    // Each button takes 45 points, a 1-point line and 44 of button. With a title and two buttons,
    // y ends at 50 + 2 * 45 = 140.
    for (const auto& title : otherButtonTitles_) {
        auto separator = std::make_shared<UIView>(CGRectMake(0, y, width, 1));
        separator->setBackgroundColor(UIColor::colorWithRGB255(230, 230, 230));
        block->addSubview(separator);
        auto button = makeButton(title, CGRectMake(0, y + 1, width, kButtonHeight));
        block->addSubview(button);
        buttons_.push_back(button);
        y += 1 + kButtonHeight;
    }
    block->setFrame(CGRectMake(0, 0, width, y));

    content_ = std::make_shared<UIView>();
    content_->addSubview(block);
    CGFloat height = y;
    if (!cancelButtonTitle_.empty()) {
        cancelButton_ = makeButton(cancelButtonTitle_, CGRectMake(0, y + kGap, width, kButtonHeight));
        cancelButton_->layer().cornerRadius = kGap;
        content_->addSubview(cancelButton_);
        // Includes a gap above the cancel button and one below it, which keeps it off the screen
        // edge: 140 + 5 + 44 + 5 = 194.
        height = y + kGap + kButtonHeight + kGap;
    }
    CGSize size = bounds().size;
    // A rebuild while the sheet is up keeps it up, with its bottom edge still at the screen's
    // bottom even if the height changed.
    CGFloat top = shown ? size.height - height : size.height;
    content_->setFrame(CGRectMake((size.width - width) / 2, top, width, height));
    addSubview(content_);
}

void PlimoActionSheet::show() {
    auto windows = UIApplication::sharedApplication().windows();
    // Without a window there is nothing to attach to, so the call does nothing.
    if (windows.empty()) return;
    windows.front()->addSubview(std::static_pointer_cast<UIView>(shared_from_this()));
    UIView::animateWithDuration(
        0.2, 0, UIViewAnimationOptionCurveEaseOut,
        [this] {
            CGRect frame = content_->frame();
            // The target depends on the content's height at this point: on a 568-point screen,
            // content of 194 points rises to y 374.
            frame.origin.y = bounds().size.height - frame.size.height;
            content_->setFrame(frame);
            backdrop_->setAlpha(0.7);
        },
        nullptr);
}

void PlimoActionSheet::hide() {
    // The completion runs after the animation and holds the sheet weakly, so it does not prolong
    // the sheet's life and is skipped if the sheet is gone.
    std::weak_ptr<UIView> weak = std::static_pointer_cast<UIView>(shared_from_this());
    UIView::animateWithDuration(
        0.3, 0, UIViewAnimationOptionCurveEaseOut,
        [this] {
            CGRect frame = content_->frame();
            frame.origin.y = bounds().size.height;
            content_->setFrame(frame);
            backdrop_->setAlpha(0);
        },
        [weak](bool) {
            if (auto self = weak.lock()) self->removeFromSuperview();
        });
}

void PlimoActionSheet::buttonTapped(const std::shared_ptr<UIControl>& button) {
    // Holds the sheet for the whole call, since the delegate may drop its own reference to it
    // before hide() runs.
    auto self = std::static_pointer_cast<PlimoActionSheet>(shared_from_this());
    auto delegate = delegate_.lock();
    // Cancel is reported through its own callback and has no index.
    if (button == cancelButton_) {
        if (delegate) delegate->actionSheetCancel(*this);
    } else {
        auto it = std::find(buttons_.begin(), buttons_.end(), button);
        // The position in buttons_ matches the position in otherButtonTitles_, because
        // buildContent() fills it in that order. The second title reports 1.
        if (delegate && it != buttons_.end()) delegate->actionSheet(*this, it - buttons_.begin());
    }
    // Runs whether or not the delegate still exists.
    hide();
}

// The rebuild creates new labels and buttons, so colours and fonts set earlier return to the
// defaults. Set the title first and style afterwards.
void PlimoActionSheet::setTitle(std::string title) {
    title_ = std::move(title);
    buildContent();
}

// Changes the existing button in place, which keeps its styling.
void PlimoActionSheet::setCancelButtonTitle(const std::string& title) {
    cancelButtonTitle_ = title;
    if (cancelButton_) cancelButton_->setTitle(title, UIControlStateNormal);
}

void PlimoActionSheet::setTitleColor(std::optional<UIColor> color, CGFloat fontSize) {
    // A sheet with an empty title has no label to style.
    if (!titleLabel_) return;
    if (color) titleLabel_->setTextColor(*color);
    if (fontSize > 0) titleLabel_->setFont(UIFont::systemFontOfSize(fontSize));
}

namespace {

// Shared by the ordinary buttons and the cancel button. A null button is ignored, as when the
// sheet has no cancel button.
void restyle(const std::shared_ptr<UIButton>& button, std::optional<UIColor> color,
             std::optional<UIColor> bgColor, CGFloat fontSize) {
    if (!button) return;
    if (color) button->setTitleColor(*color, UIControlStateNormal);
    if (bgColor) button->setBackgroundColor(*bgColor);
    if (fontSize > 0) button->titleLabel()->setFont(UIFont::systemFontOfSize(fontSize));
}

}  // namespace

void PlimoActionSheet::setButtonTitleColor(std::optional<UIColor> color, std::optional<UIColor> bgColor,
                                           CGFloat fontSize, size_t atIndex) {
    // An index past the last button is ignored.
    if (atIndex < buttons_.size()) restyle(buttons_[atIndex], color, bgColor, fontSize);
}

void PlimoActionSheet::setCancelButtonTitleColor(std::optional<UIColor> color, std::optional<UIColor> bgColor,
                                                 CGFloat fontSize) {
    restyle(cancelButton_, color, bgColor, fontSize);
}
