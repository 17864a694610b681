#pragma once

#include <optional>

#include "Platform/UIKit/UIView.h"

// The tool panel's preview of the pen: a ball in the chosen colour whose size follows the width
// slider. Setting the colour or the size posts "SendColorAndWidthNotification".
class ColorBall : public UIView {
public:
    explicit ColorBall(CGRect frame);

    const std::optional<UIColor>& ballColor() const { return ballColor_; }
    void setBallColor(const UIColor& color);
    double ballSize() const { return ballSize_; }
    // Scales the ball to (1 - x) × 0.3 + x of its size; the line width is half its shown width.
    void setBallSize(double size);
    double lineWidth() const { return lineWidth_; }

    void describe(ScreenDescription& description) const override;

    std::string className() const override { return "ColorBall"; }

private:
    std::optional<UIColor> ballColor_;
    double ballSize_ = 0;
    double lineWidth_ = 0;
};

// Told whenever the pen's colour or width changes; receivers ask the panel for both.
inline constexpr const char* kSendColorAndWidthNotification = "SendColorAndWidthNotification";
