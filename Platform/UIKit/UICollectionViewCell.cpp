/*
 * Stacks a cell's views, with the background at the bottom, the selected background above it while
 * selected, and the content on top. While a collection view owns the cell, a finished touch is
 * passed to it as a tap, and it decides about selection; otherwise touches get the plain view's
 * handling.
 */
#include "Platform/UIKit/UICollectionViewCell.h"

#include "Platform/UIKit/UICollectionView.h"

UICollectionViewCell::UICollectionViewCell(CGRect frame)
    : UIView(frame), contentView_(std::make_shared<UIView>(CGRect{CGPointZero, frame.size})) {
    addSubview(contentView_);
}

void UICollectionViewCell::setBackgroundView(std::shared_ptr<UIView> view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_) insertSubview(backgroundView_, 0);
    setNeedsLayout();
}

void UICollectionViewCell::setSelectedBackgroundView(std::shared_ptr<UIView> view) {
    if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    // Puts the new view in at once if the cell is already selected. The call is virtual, so a
    // subclass's override runs too.
    setSelected(selected_);
}

void UICollectionViewCell::setSelected(bool selected) {
    selected_ = selected;
    if (!selectedBackgroundView_) return;
    if (selected) {
        // Placed directly under the content, it covers the ordinary background but not the
        // content.
        insertSubviewBelow(selectedBackgroundView_, contentView_);
        setNeedsLayout();
    } else {
        selectedBackgroundView_->removeFromSuperview();
    }
}

void UICollectionViewCell::layoutSubviews() {
    CGRect b = bounds();
    contentView_->setFrame(b);
    if (backgroundView_) backgroundView_->setFrame(b);
    if (selectedBackgroundView_) selectedBackgroundView_->setFrame(b);
}

void UICollectionViewCell::describe(ScreenDescription& description) const {
    std::string line = "cell";
    if (collectionView_) {
        // The section is named only when there are several, since one section leaves the item
        // number unambiguous.
        line = collectionView_->itemCounts_.size() > 1 ? "item " + indexPath_.text()
                                                       : "item " + std::to_string(indexPath_.item());
    }
    if (selected_) line += " selected";
    description.addLine(line);
}

void UICollectionViewCell::touchesBegan(const std::vector<UITouch>& touches) {
    // Nothing happens at touch down in a collection view; selection waits for the touch to end.
    if (!collectionView_) UIView::touchesBegan(touches);
}

void UICollectionViewCell::touchesEnded(const std::vector<UITouch>& touches) {
    if (!collectionView_) {
        UIView::touchesEnded(touches);
        return;
    }
    collectionView_->cellTapped(*this);
}
