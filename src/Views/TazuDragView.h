#pragma once

#include <memory>

#include "Platform/UIKit/UIView.h"

class TazuDragView;

// Kept for the drag view's owners; the view itself never calls it.
class TazuDragViewDelegate {
public:
    virtual ~TazuDragViewDelegate() = default;
};

// A view the user drags about inside its parent while `dragEnable` is on. It always stays wholly
// inside the parent: a move that would leave it is tried vertically, then horizontally alone, so
// the view slides along the edge it meets.
class TazuDragView : public UIView {
public:
    using UIView::UIView;

    void touchesBegan(const std::vector<UITouch>& touches) override;
    void touchesMoved(const std::vector<UITouch>& touches) override;

    bool dragEnable = false;
    std::weak_ptr<TazuDragViewDelegate> delegate;

    std::string className() const override { return "TazuDragView"; }

private:
    bool isValidCenter(CGPoint center) const;

    CGPoint startPoint_;
};
