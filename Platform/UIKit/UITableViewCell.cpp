/*
 * Builds a table row from parts made on demand and arranges them by cell style. Labels and the
 * image live in the content view, while the accessory view, background and delete button hang on
 * the cell itself, so sliding the content carries the first group and leaves the second in place.
 * Adding or replacing a part asks for layout, and layoutSubviews then works out every frame afresh
 * from the current state. A touch that ends on the cell is handed to its table when it has one;
 * the delete button carries its own commit callback instead.
 */
#include "Platform/UIKit/UITableViewCell.h"

#include <algorithm>

#include "Platform/UIKit/TextMetrics.h"
#include "Platform/UIKit/UITableView.h"

namespace {

constexpr CGFloat kCellMargin = 15;
constexpr CGFloat kValue2TitleWidth = 67;
constexpr CGFloat kMinimumDeleteButtonWidth = 74;
const UIColor kDetailGray = UIColor::colorWithRGB255(142, 142, 147);
const UIColor kDeleteRed = UIColor::colorWithRGB255(255, 59, 48);

// A label not yet made counts as zero wide, so Value1 can share out the row without checking for
// it.
CGFloat textWidth(const std::shared_ptr<UILabel>& label) {
    return label ? label->sizeThatFits(CGSizeZero).width : 0;
}

// Each mark begins with a space because describe appends it straight to the line; None adds
// nothing.
std::string accessoryMark(UITableViewCellAccessoryType type) {
    switch (type) {
        case UITableViewCellAccessoryType::DisclosureIndicator:
            return " disclosure";
        case UITableViewCellAccessoryType::DetailDisclosureButton:
            return " detail disclosure";
        case UITableViewCellAccessoryType::Checkmark:
            return " checkmark";
        case UITableViewCellAccessoryType::DetailButton:
            return " detail";
        case UITableViewCellAccessoryType::None:
            break;
    }
    return "";
}

}  // namespace

UITableViewCell::UITableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UIView(CGRectMake(0, 0, 320, 44)),
      style_(style),
      reuseIdentifier_(std::move(reuseIdentifier)),
      contentView_(std::make_shared<UIView>(CGRectMake(0, 0, 320, 44))) {
    setBackgroundColor(UIColor::whiteColor());
    addSubview(contentView_);
}

// Made on first request, so a cell that never shows a title has no label and the other methods
// must check for null.
std::shared_ptr<UILabel> UITableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = std::make_shared<UILabel>();
        textLabel_->setFont(UIFont::systemFontOfSize(style_ == UITableViewCellStyle::Value2 ? 12 : 17));
        if (style_ == UITableViewCellStyle::Value2) textLabel_->setTextAlignment(NSTextAlignment::Right);
        contentView_->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

// Null for the Default style, so callers must check before use. The other styles get the label on
// first request, with the font, colour and alignment of their style.
std::shared_ptr<UILabel> UITableViewCell::detailTextLabel() {
    if (style_ == UITableViewCellStyle::Default) return nullptr;
    if (!detailTextLabel_) {
        detailTextLabel_ = std::make_shared<UILabel>();
        switch (style_) {
            case UITableViewCellStyle::Value1:
                detailTextLabel_->setFont(UIFont::systemFontOfSize(17));
                detailTextLabel_->setTextColor(kDetailGray);
                detailTextLabel_->setTextAlignment(NSTextAlignment::Right);
                break;
            case UITableViewCellStyle::Value2:
                detailTextLabel_->setFont(UIFont::systemFontOfSize(15));
                break;
            default:
                detailTextLabel_->setFont(UIFont::systemFontOfSize(12));
                break;
        }
        contentView_->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return detailTextLabel_;
}

std::shared_ptr<UIImageView> UITableViewCell::imageView() {
    if (!imageView_) {
        imageView_ = std::make_shared<UIImageView>();
        // Index 0 puts the image beneath labels that were added earlier.
        contentView_->insertSubview(imageView_, 0);
        setNeedsLayout();
    }
    return imageView_;
}

void UITableViewCell::setAccessoryType(UITableViewCellAccessoryType type) {
    accessoryType_ = type;
    setNeedsLayout();
}

// The old view leaves the cell before the new one replaces it; null just clears it. While a view
// is set, its width decides the room reserved, and the accessory type's width is ignored.
void UITableViewCell::setAccessoryView(std::shared_ptr<UIView> view) {
    if (accessoryView_) accessoryView_->removeFromSuperview();
    accessoryView_ = std::move(view);
    if (accessoryView_) addSubview(accessoryView_);
    setNeedsLayout();
}

void UITableViewCell::setBackgroundView(std::shared_ptr<UIView> view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_) insertSubview(backgroundView_, 0);
    setNeedsLayout();
}

// Selection and highlight share one look, so clearing one leaves the parts lit while the other
// holds. Selection style None keeps them unlit, though the flags are still stored.
void UITableViewCell::applyHighlight() {
    bool lit = (selected_ || highlighted_) && selectionStyle_ != UITableViewCellSelectionStyle::None;
    if (textLabel_) textLabel_->setHighlighted(lit);
    if (detailTextLabel_) detailTextLabel_->setHighlighted(lit);
    if (imageView_) imageView_->setHighlighted(lit);
}

void UITableViewCell::setSelected(bool selected, bool animated) {
    (void)animated;
    selected_ = selected;
    applyHighlight();
}

void UITableViewCell::setHighlighted(bool highlighted, bool animated) {
    (void)animated;
    highlighted_ = highlighted;
    applyHighlight();
}

void UITableViewCell::setEditing(bool editing, bool animated) {
    (void)animated;
    editing_ = editing;
    setNeedsLayout();
}

void UITableViewCell::showDeleteConfirmation(const std::string& title, std::function<void()> commit) {
    // Drops any button already showing, so a second call replaces the title and callback rather
    // than stacking two buttons.
    hideDeleteConfirmation();
    deleteButton_ = std::make_shared<UIButton>(UIButtonType::Custom);
    deleteButton_->setTitle(title, UIControlStateNormal);
    deleteButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    deleteButton_->setBackgroundColor(kDeleteRed);
    deleteButton_->addTarget(
        nullptr, [commit = std::move(commit)](const auto&) { commit(); }, UIControlEventTouchUpInside);
    // The content slides aside to uncover the button, which lies beneath it.
    insertSubviewBelow(deleteButton_, contentView_);
    setNeedsLayout();
    // Lays out at once, so the button is uncovered when this returns instead of at the next layout
    // pass.
    layoutIfNeeded();
}

// Does nothing without a button. Once the button is gone, the next layout finds no slide and puts
// the content back at x 0.
void UITableViewCell::hideDeleteConfirmation() {
    if (!deleteButton_) return;
    deleteButton_->removeFromSuperview();
    deleteButton_.reset();
    setNeedsLayout();
}

CGFloat UITableViewCell::accessoryWidth() const {
    // Matches the placement in layoutSubviews: a view 50 wide in a 320 cell reserves 65, so the
    // content ends at 255, just where the view starts.
    if (accessoryView_) return accessoryView_->frame().size.width + kCellMargin;
    switch (accessoryType_) {
        case UITableViewCellAccessoryType::DisclosureIndicator:
            return 33;
        case UITableViewCellAccessoryType::Checkmark:
            return 39;
        case UITableViewCellAccessoryType::DetailButton:
            return 47;
        case UITableViewCellAccessoryType::DetailDisclosureButton:
            return 67;
        case UITableViewCellAccessoryType::None:
            break;
    }
    return 0;
}

void UITableViewCell::layoutSubviews() {
    CGRect b = bounds();
    CGFloat width = std::max<CGFloat>(0, b.size.width - accessoryWidth());
    CGFloat height = b.size.height;
    CGFloat slid = 0;
    if (deleteButton_) {
        // Title width plus 30, but at least the minimum: a title 60 wide gives 90, so in a 320
        // cell the button starts at 230 and the content moves to -90.
        slid = std::max(kMinimumDeleteButtonWidth, deleteButton_->sizeThatFits(CGSizeZero).width + 30);
        deleteButton_->setFrame(CGRectMake(b.size.width - slid, 0, slid, height));
    }
    contentView_->setFrame(CGRectMake(-slid, 0, width, height));
    if (backgroundView_) backgroundView_->setFrame(b);
    if (accessoryView_) {
        CGSize size = accessoryView_->frame().size;
        accessoryView_->setFrame(CGRectMake(b.size.width - kCellMargin - size.width,
                                            (height - size.height) / 2, size.width, size.height));
    }

    CGFloat x = kCellMargin;
    // An image view without a picture takes no room and the text stays at 15. A picture 29 wide
    // moves the text to 15 + 29 + 15 = 59.
    if (imageView_ && imageView_->image()) {
        CGSize size = imageView_->image()->size();
        imageView_->setFrame(CGRectMake(kCellMargin, (height - size.height) / 2, size.width, size.height));
        x = kCellMargin + size.width + kCellMargin;
    }
    CGFloat right = width - kCellMargin;
    auto line = [](const std::shared_ptr<UILabel>& label) { return label ? label->font().lineHeight() : 0; };
    switch (style_) {
        case UITableViewCellStyle::Default:
            if (textLabel_) textLabel_->setFrame(CGRectMake(x, 0, std::max<CGFloat>(0, right - x), height));
            break;
        case UITableViewCellStyle::Value1: {
            // The detail is measured first and the title gets what remains. With x 15 and right
            // 305, a detail 100 wide starts at 205 and leaves the title at most 190; a very long
            // detail can squeeze the title to zero.
            CGFloat detail = std::min(textWidth(detailTextLabel_), std::max<CGFloat>(0, right - x));
            if (detailTextLabel_)
                detailTextLabel_->setFrame(CGRectMake(right - detail, (height - line(detailTextLabel_)) / 2,
                                                      detail, line(detailTextLabel_)));
            CGFloat title = std::min(textWidth(textLabel_), std::max<CGFloat>(0, right - detail - x));
            if (textLabel_)
                textLabel_->setFrame(CGRectMake(x, (height - line(textLabel_)) / 2, title, line(textLabel_)));
            break;
        }
        case UITableViewCellStyle::Value2: {
            if (textLabel_)
                textLabel_->setFrame(CGRectMake(kCellMargin, (height - line(textLabel_)) / 2,
                                                kValue2TitleWidth, line(textLabel_)));
            // The title column is fixed, so details line up from row to row at 15 + 67 + 6 = 88
            // whatever the title's length.
            CGFloat detailX = kCellMargin + kValue2TitleWidth + 6;
            if (detailTextLabel_)
                detailTextLabel_->setFrame(CGRectMake(detailX, (height - line(detailTextLabel_)) / 2,
                                                      std::max<CGFloat>(0, right - detailX),
                                                      line(detailTextLabel_)));
            break;
        }
        case UITableViewCellStyle::Subtitle: {
            // Centres the two lines as one block. A missing label has zero line height, so a lone
            // title is centred by itself.
            CGFloat top = (height - line(textLabel_) - line(detailTextLabel_)) / 2;
            if (textLabel_)
                textLabel_->setFrame(CGRectMake(x, top, std::max<CGFloat>(0, right - x), line(textLabel_)));
            if (detailTextLabel_)
                detailTextLabel_->setFrame(CGRectMake(
                    x, top + line(textLabel_), std::max<CGFloat>(0, right - x), line(detailTextLabel_)));
            break;
        }
    }
}

void UITableViewCell::describe(ScreenDescription& description) const {
    std::string line = "cell";
    if (tableView_) {
        // The section is named only when the table has several; otherwise the row number is
        // enough, as in "row 3 checkmark selected".
        line = tableView_->geometry_.sectionCount() > 1 ? "row " + indexPath_.text()
                                                        : "row " + std::to_string(indexPath_.row);
    }
    line += accessoryMark(accessoryType_);
    if (selected_ && selectionStyle_ != UITableViewCellSelectionStyle::None) line += " selected";
    if (editing_) line += " editing";
    description.addLine(line);
}

// Changes the usual answer only when the touch lands on the delete button itself.
std::shared_ptr<UIView> UITableViewCell::hitTest(CGPoint point) {
    auto hit = UIView::hitTest(point);
    if (!deleteButton_ || hit != deleteButton_) return hit;
    // What the slid content carries past its own edge (a row's own delete picture) shows over
    // the uncovered button, and a finger there touches it.
    if (contentView_->isHidden() || !contentView_->isUserInteractionEnabled()) return hit;
    // With the content slid by 90, a touch at x 250 becomes 340 in content coordinates, past the
    // edge of a 320-wide content view.
    CGPoint inContent = contentView_->convertPointFromView(point, this);
    auto carried = contentView_->subviews();
    // Runs from last to first because later subviews lie on top, so the frontmost one that accepts
    // the touch wins.
    for (auto it = carried.rbegin(); it != carried.rend(); ++it) {
        if (auto onTop = (*it)->hitTest((*it)->convertPointFromView(inContent, contentView_.get())))
            return onTop;
    }
    return hit;
}

// Nothing happens until the touch ends; a cancelled touch likewise leaves the row alone.
void UITableViewCell::touchesBegan(const std::vector<UITouch>& touches) {
    (void)touches;
}

void UITableViewCell::touchesEnded(const std::vector<UITouch>& touches) {
    // A cell outside a table has nobody to report the tap to, so the touch takes the ordinary view
    // handling.
    if (!tableView_) {
        UIView::touchesEnded(touches);
        return;
    }
    tableView_->cellTapped(*this);
}

void UITableViewCell::touchesCancelled(const std::vector<UITouch>& touches) {
    (void)touches;
}
