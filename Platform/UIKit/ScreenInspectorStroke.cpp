#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UIWindow.h"

namespace ScreenInspector {

bool drawStroke(const std::vector<CGPoint>& points) {
    if (points.empty() || SystemAlert::topAlert()) return false;
    auto windows = UIWindow::visibleWindows();
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIView> hit;
    // A window that claims nothing lets the touch through to the windows below it.
    for (auto it = windows.rbegin(); it != windows.rend() && !hit; ++it) {
        window = *it;
        window->layoutNow();
        CGPoint origin = window->frame().origin;
        hit = window->hitTest({points.front().x - origin.x, points.front().y - origin.y});
    }
    if (!hit) return false;
    CGPoint origin = window->frame().origin;
    auto touchAt = [&](size_t index, UITouchPhase phase) {
        return UITouch{{points[index].x - origin.x, points[index].y - origin.y}, window, hit, 1, phase, 1};
    };
    hit->touchesBegan({touchAt(0, UITouchPhase::Began)});
    for (size_t i = 1; i < points.size(); ++i) hit->touchesMoved({touchAt(i, UITouchPhase::Moved)});
    hit->touchesEnded({touchAt(points.size() - 1, UITouchPhase::Ended)});
    return true;
}

}  // namespace ScreenInspector
