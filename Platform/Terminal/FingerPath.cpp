#include "Platform/Terminal/FingerPath.h"

#include <algorithm>
#include <cmath>

namespace {

// How far a finger moves between two reports.
constexpr CGFloat kStep = 2;
// A piece far longer than the screen (typed coordinates reach 99999) is walked in larger steps,
// so that one line cannot feed the app millions of moves.
constexpr CGFloat kMostStepsPerPiece = 1024;

}  // namespace

std::vector<CGPoint> fingerPath(const std::vector<CGPoint>& points) {
    if (points.empty()) return {};
    std::vector<CGPoint> path{points.front()};
    for (size_t i = 1; i < points.size(); ++i) {
        CGPoint from = points[i - 1], to = points[i];
        CGFloat length = std::hypot(to.x - from.x, to.y - from.y);
        CGFloat steps = std::clamp(std::ceil(length / kStep), CGFloat{1}, kMostStepsPerPiece);
        for (CGFloat step = 1; step < steps; ++step) {
            CGFloat along = step / steps;
            path.push_back({from.x + (to.x - from.x) * along, from.y + (to.y - from.y) * along});
        }
        path.push_back(to);
    }
    return path;
}
