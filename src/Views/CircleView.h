#pragma once

#include <memory>

#include "Platform/UIKit/CAShapeLayer.h"
#include "Platform/UIKit/UIView.h"

// One statistic ring: a light track all round and, over it, an arc for `progress` (0 to 1)
// starting at twelve o'clock. Nothing is drawn for a progress of 0 or less.
class CircleView : public UIView {
public:
    explicit CircleView(CGRect frame);

    void setProgressWidth(CGFloat width);
    void setTrackColor(const UIColor& color) { trackLayer->strokeColor = color; }
    void setProgressColor(const UIColor& color) { progressLayer->strokeColor = color; }
    void setProgress(float progress);
    float progress() const { return progress_; }
    CGFloat progressWidth() const { return progressWidth_; }

    // Drawn over the view in this order.
    std::shared_ptr<CAShapeLayer> trackLayer;
    std::shared_ptr<CAShapeLayer> progressLayer;

    std::string className() const override { return "CircleView"; }

private:
    void setTrackPath();
    void setProgressPath();
    CGFloat radius() const;

    float progress_ = 0;
    CGFloat progressWidth_ = 3;
};
