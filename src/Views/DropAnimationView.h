#pragma once

#include <functional>
#include <memory>

#include "Platform/UIKit/UIGestureRecognizers.h"
#include "Platform/UIKit/UIImageView.h"

// A picture that the user pulls down: it stretches with the finger and springs back on release.
// A tap, and the end of every pull, run completeBlock (at once, not after the spring).
class DropAnimationView : public UIView {
public:
    explicit DropAnimationView(CGRect frame);

    void setImage(UIImagePtr image) { imgView->setImage(std::move(image)); }
    void setCompleteBlock(std::function<void()> block) { completeBlock = std::move(block); }
    // Springs the picture from `startRect` back to its resting frame.
    void showPopWithPopView(const std::shared_ptr<UIView>& view, CGRect startRect);

    std::shared_ptr<UIImageView> imgView;
    // Where the pull started, in the picture's coordinates.
    CGPoint beginPoint;
    std::function<void()> completeBlock;

    std::string className() const override { return "DropAnimationView"; }

private:
    void createViews();
    void panAction(UIPanGestureRecognizer& pan);
    void tapAction();
    CGRect restingFrame() const;
};
