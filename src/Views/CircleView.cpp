/*
 * Draws a ring with two stroked shape layers, the track and the progress arc. The constructor
 * makes both layers before it calls the setters, which write straight into them. setProgressWidth
 * also draws the track, while the arc gets its path through setProgress.
 */
#include "Views/CircleView.h"

#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

std::shared_ptr<CAShapeLayer> ringLayer(CGRect bounds) {
    auto layer = std::make_shared<CAShapeLayer>();
    layer->frame = bounds;
    layer->fillColor = std::nullopt;
    return layer;
}

}  // namespace

CircleView::CircleView(CGRect frame) : UIView(frame) {
    trackLayer = ringLayer(bounds());
    progressLayer = ringLayer(bounds());
    progressLayer->lineCap = "round";
    setTrackColor(UIColor::colorWithRed(194 / 255.0, 239 / 255.0, 229 / 255.0, 1));
    setProgressColor(UIColor::colorWithRed(23 / 255.0, 175 / 255.0, 132 / 255.0, 1));
    setProgressWidth(3);
}

void CircleView::setProgressWidth(CGFloat width) {
    progressWidth_ = width;
    trackLayer->lineWidth = width;
    progressLayer->lineWidth = width;
    setTrackPath();
}

// The ring's own centre: the view stands at its parent's origin, so its centre is the square's middle.
CGFloat CircleView::radius() const {
    // A frame 100 wide with a stroke of 3 gives (100 - 3 - 35) / 2 = 31.
    return (frame().size.width - progressWidth_ - 35) / 2;
}

void CircleView::setTrackPath() {
    trackLayer->path = UIBezierPath::bezierPathWithArcCenter(center(), radius(), 0, 2 * kPi, false);
}

void CircleView::setProgress(float progress) {
    progress_ = progress;
    if (progress > 0) setProgressPath();
}

void CircleView::setProgressPath() {
    // At 1 the start and end angles below would coincide and leave no arc, so the full circle is
    // drawn outright.
    if (progress_ == 1) {
        progressLayer->path = UIBezierPath::bezierPathWithArcCenter(center(), radius(), 0, 2 * kPi, false);
        return;
    }
    // The arc runs counterclockwise from the top: 0.25 ends at 1.5 pi - 0.5 pi = pi, nine o'clock.
    progressLayer->path = UIBezierPath::bezierPathWithArcCenter(center(), radius(), -kPi / 2,
                                                                (1 - progress_) * 2 * kPi - kPi / 2, false);
}
