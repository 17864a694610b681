#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/NSIndexPath.h"
#include "Platform/UIKit/UIView.h"

class UICollectionView;

// One item of a collection view: a content view, optional background views, and the selected
// and highlighted states. Made afresh by the collection view from a registered class each time
// one is dequeued. It describes itself as `item 4` (or `item 1.4` in a collection of several
// sections); its content follows indented below.
class UICollectionViewCell : public UIView {
public:
    explicit UICollectionViewCell(CGRect frame = CGRectZero);

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    const std::shared_ptr<UIView>& contentView() const { return contentView_; }
    const std::shared_ptr<UIView>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<UIView> view);
    const std::shared_ptr<UIView>& selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<UIView> view);

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }

    void layoutSubviews() override;
    void describe(ScreenDescription& description) const override;
    void touchesBegan(const std::vector<UITouch>& touches) override;
    void touchesEnded(const std::vector<UITouch>& touches) override;
    bool handlesTouches() const override { return collectionView_ != nullptr; }

    std::string className() const override { return "UICollectionViewCell"; }

private:
    friend class UICollectionView;

    std::string reuseIdentifier_;
    std::shared_ptr<UIView> contentView_;
    std::shared_ptr<UIView> backgroundView_;
    std::shared_ptr<UIView> selectedBackgroundView_;
    bool selected_ = false;
    bool highlighted_ = false;
    // Set by the collection view while the cell shows one of its items.
    UICollectionView* collectionView_ = nullptr;
    NSIndexPath indexPath_;
};

using UICollectionViewCellPtr = std::shared_ptr<UICollectionViewCell>;
