/*
 * Keeps the pen's colour and width and posts a notification after either is set. The notification
 * carries no values, so the new state is stored before it goes out.
 */
#include "Views/GraffitiBoard/ColorBall.h"

#include <cstdio>

#include "Platform/Foundation/NotificationCenter.h"

ColorBall::ColorBall(CGRect frame) : UIView(frame) {
    setBackgroundColor(UIColor::clearColor());
}

void ColorBall::setBallColor(const UIColor& color) {
    ballColor_ = color;
    NotificationCenter::defaultCenter().postNotificationName(kSendColorAndWidthNotification);
}

void ColorBall::setBallSize(double size) {
    ballSize_ = size;
    double scale = (1 - size) * 0.3 + size;
    setTransform(CGAffineTransformMakeScale(scale, scale));
    // The frame reflects the transform, so the scale must be set first. For a ball 40 wide, size 0
    // shows 12 points and gives width 6; size 0.5 shows 26 and gives 13.
    lineWidth_ = frame().size.width / 2;
    NotificationCenter::defaultCenter().postNotificationName(kSendColorAndWidthNotification);
}

void ColorBall::describe(ScreenDescription& description) const {
    char width[32];
    std::snprintf(width, sizeof width, "%g", lineWidth_);
    description.addLine("pen " + (ballColor_ ? ballColor_->hexString() : std::string("none")) + " width " +
                        width);
}
