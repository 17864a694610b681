#include "Platform/Terminal/FingerPath.h"

#include <algorithm>
#include <cmath>

namespace {

// How far a finger moves between two reports.
constexpr CGFloat kStep = 2;
// A piece far longer than the screen (typed coordinates reach 99999) is walked in larger steps,
// so that one line cannot feed the app millions of moves.
constexpr CGFloat kMostStepsPerPiece = 1024;

CGFloat stepsBetween(CGPoint from, CGPoint to) {
    CGFloat length = std::hypot(to.x - from.x, to.y - from.y);
    return std::clamp(std::ceil(length / kStep), CGFloat{1}, kMostStepsPerPiece);
}

}  // namespace

std::optional<CGPoint> FingerPath::next() {
    if (heading_ >= corners_.size()) return std::nullopt;
    if (heading_ > 0 && ++step_ < steps_) {
        CGPoint from = corners_[heading_ - 1], to = corners_[heading_];
        CGFloat along = step_ / steps_;
        return CGPoint{from.x + (to.x - from.x) * along, from.y + (to.y - from.y) * along};
    }
    CGPoint corner = corners_[heading_++];
    if (heading_ < corners_.size()) {
        step_ = 0;
        steps_ = stepsBetween(corner, corners_[heading_]);
    }
    return corner;
}
