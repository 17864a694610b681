/*
 * Plays one finger stroke as a run of touches on a single view, pulling each point only after the
 * previous one was delivered. The list overload only wraps its vector as a point source, so both
 * share one path.
 */
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UIWindow.h"

namespace ScreenInspector {

bool drawStroke(const std::vector<CGPoint>& points) {
    // An empty list gives none at the first call, so the stroke returns false.
    size_t given = 0;
    return drawStroke([&]() -> std::optional<CGPoint> {
        if (given == points.size()) return std::nullopt;
        return points[given++];
    });
}

bool drawStroke(const std::function<std::optional<CGPoint>()>& nextPoint) {
    std::optional<CGPoint> first = nextPoint();
    if (!first || SystemAlert::topAlert()) return false;
    auto windows = UIWindow::visibleWindows();
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIView> hit;
    // A window that claims nothing lets the touch through to the windows below it.
    for (auto it = windows.rbegin(); it != windows.rend() && !hit; ++it) {
        window = *it;
        window->layoutNow();
        CGPoint origin = window->frame().origin;
        hit = window->hitTest({first->x - origin.x, first->y - origin.y});
    }
    if (!hit) return false;
    // Window and view stay fixed from here, so later points go to the same view even outside its
    // bounds.
    CGPoint origin = window->frame().origin;
    auto touchAt = [&](CGPoint point, UITouchPhase phase) {
        return UITouch{{point.x - origin.x, point.y - origin.y}, window, hit, 1, phase, 1};
    };
    hit->touchesBegan({touchAt(*first, UITouchPhase::Began)});
    // With a single point no move is sent, and the stroke ends where it began.
    CGPoint last = *first;
    while (std::optional<CGPoint> point = nextPoint()) {
        last = *point;
        hit->touchesMoved({touchAt(last, UITouchPhase::Moved)});
    }
    hit->touchesEnded({touchAt(last, UITouchPhase::Ended)});
    return true;
}

}  // namespace ScreenInspector
