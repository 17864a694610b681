#include "support/ControlReach.h"

#include <cmath>
#include <functional>
#include <memory>

#include "Platform/UIKit/ListActions.h"
#include "Platform/UIKit/ScreenDescription.h"
#include "Platform/UIKit/SystemAlert.h"
#include "Platform/UIKit/UICollectionView.h"
#include "Platform/UIKit/UIControl.h"
#include "Platform/UIKit/UIGestureRecognizer.h"
#include "Platform/UIKit/UIKeyInput.h"
#include "Platform/UIKit/UINavigationBar.h"
#include "Platform/UIKit/UITabBar.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UITableViewCell.h"
#include "Platform/UIKit/UIWindow.h"

namespace {

template <class T>
std::shared_ptr<T> enclosing(const std::shared_ptr<UIView>& view) {
    for (auto v = view->superview(); v; v = v->superview()) {
        if (auto found = std::dynamic_pointer_cast<T>(v)) return found;
    }
    return nullptr;
}

bool takesTap(const std::shared_ptr<UIView>& view) {
    if (!view->isInteractiveInTree()) return false;
    for (const auto& recognizer : view->gestureRecognizers()) {
        if (recognizer->isEnabled() && recognizer->recognizesTap()) return true;
    }
    if (auto control = std::dynamic_pointer_cast<UIControl>(view)) return control->isEnabled();
    if (dynamic_cast<UIKeyInput*>(view.get())) return true;
    if (std::dynamic_pointer_cast<UITableViewCell>(view)) {
        auto table = enclosing<UITableView>(view);
        return table && table->allowsSelection();
    }
    if (std::dynamic_pointer_cast<UICollectionViewCell>(view)) {
        auto collection = enclosing<UICollectionView>(view);
        return collection && collection->allowsSelection();
    }
    return false;
}

// The control as the screen shows it: the first line it describes, else its class.
std::string shownAs(const std::shared_ptr<UIView>& view) {
    ScreenDescription description;
    view->describeTree(description);
    return description.lines().empty() ? view->className() : description.lines().front().text;
}

std::string metInstead(const std::shared_ptr<UIView>& hit) {
    if (!hit) return "nothing";
    for (auto v = hit; v; v = v->superview()) {
        ScreenDescription description;
        v->describe(description);
        if (!description.lines().empty()) return description.lines().front().text;
    }
    return hit->className();
}

bool isBar(const std::shared_ptr<UIView>& view) {
    for (auto v = view; v; v = v->superview()) {
        if (std::dynamic_pointer_cast<UINavigationBar>(v) || std::dynamic_pointer_cast<UITabBar>(v)) return true;
    }
    return false;
}

bool reaches(const std::shared_ptr<UIView>& hit, const std::shared_ptr<UIView>& view) {
    return hit && (hit == view || hit->isDescendantOfView(view.get()));
}

// Whether the screen lays a sheet over the whole of `view` on purpose (a menu, a dimmed pop-up): a
// finger anywhere on it meets something else in front, and no bar.
bool isUnderSheet(UIWindow& window, const std::shared_ptr<UIView>& view) {
    CGRect shown = CGRectInset(view->visibleRectInWindow(), 1, 1);
    if (CGRectIsEmpty(shown)) return false;
    const CGPoint points[] = {{CGRectGetMidX(shown), CGRectGetMidY(shown)},
                              {CGRectGetMinX(shown), CGRectGetMinY(shown)},
                              {CGRectGetMaxX(shown), CGRectGetMinY(shown)},
                              {CGRectGetMinX(shown), CGRectGetMaxY(shown)},
                              {CGRectGetMaxX(shown), CGRectGetMaxY(shown)}};
    for (CGPoint point : points) {
        auto hit = window.hitTest(point);
        if (!hit || reaches(hit, view) || isBar(hit)) return false;
    }
    return true;
}

// Whether `hit` belongs to something laid on top of `view` that lies wholly within it: a pop-up
// on its backdrop, a badge on its button. The view still takes a tap around it.
bool isLaidOnTop(const std::shared_ptr<UIView>& hit, const std::shared_ptr<UIView>& view) {
    if (!hit || isBar(hit)) return false;
    auto cover = hit;
    while (cover->superview() && !view->isDescendantOfView(cover->superview().get())) cover = cover->superview();
    CGRect covered = cover->visibleRectInWindow();
    return CGRectIntersection(covered, view->visibleRectInWindow()) == covered;
}

// Where a finger at the middle of the control's visible part lands: "" when on the control or
// on a sheet laid over it.
std::string fingerLanding(const std::vector<std::shared_ptr<UIWindow>>& topFirst, UIWindow& window,
                          const std::shared_ptr<UIView>& view) {
    CGRect visible = view->visibleRectInWindow();
    if (CGRectIsEmpty(visible)) return "nothing: it is off the screen";
    CGPoint point{CGRectGetMidX(visible), CGRectGetMidY(visible)};
    CGPoint onScreen{point.x + window.frame().origin.x, point.y + window.frame().origin.y};
    for (const auto& other : topFirst) {
        if (other.get() == &window) break;
        CGPoint local{onScreen.x - other->frame().origin.x, onScreen.y - other->frame().origin.y};
        if (auto hit = other->hitTest(local)) return metInstead(hit) + " in a window above";
    }
    auto hit = window.hitTest(point);
    if (reaches(hit, view) || isUnderSheet(window, view) || isLaidOnTop(hit, view)) return "";
    return metInstead(hit);
}

// Scrolls the nearest scroll view around `view` the least distance that shows the view clear of
// the scroll view's insets, as far as its content allows; the offset to put back, if it moved.
std::function<void()> scrollIntoReach(const std::shared_ptr<UIView>& view) {
    auto scrollView = enclosing<UIScrollView>(view);
    if (!scrollView) return nullptr;
    CGPoint offset = scrollView->contentOffset();
    CGFloat y = ScreenInspector::offsetShowing(*scrollView, *view);
    if (y == offset.y) return nullptr;
    scrollView->setContentOffset({offset.x, y});
    return [scrollView, offset] { scrollView->setContentOffset(offset); };
}

// Views that take a tap in the shown part of `window`'s tree, in reading order.
std::vector<std::shared_ptr<UIView>> shownControls(UIWindow& window) {
    std::vector<std::shared_ptr<UIView>> found;
    window.forEachVisibleView([&](const std::shared_ptr<UIView>& view) {
        if (takesTap(view)) found.push_back(view);
        return true;
    });
    return found;
}

std::string placeText(CGRect rect) {
    auto number = [](CGFloat value) { return std::to_string(static_cast<long>(std::lround(value))); };
    return "(" + number(rect.origin.x) + ", " + number(rect.origin.y) + ", " + number(rect.size.width) + " x " +
           number(rect.size.height) + ")";
}

bool showsItself(const UIView& view) {
    return !view.isHidden() && view.alpha() > 0.01;
}

// Controls of `view`'s tree that nothing but the window's edge keeps from being seen.
void collectOffScreen(const std::shared_ptr<UIView>& view, const UIWindow& window, std::vector<std::string>& out) {
    if (!showsItself(*view) || std::dynamic_pointer_cast<UIScrollView>(view)) return;
    if (takesTap(view) && CGRectIsEmpty(view->visibleRectInWindow())) {
        CGRect inWindow = view->convertRectToView(view->bounds(), nullptr);
        for (auto v = view->superview(); v && v.get() != &window; v = v->superview()) {
            if (v->clipsToBounds()) inWindow = CGRectIntersection(inWindow, v->convertRectToView(v->bounds(), nullptr));
        }
        if (!CGRectIsEmpty(inWindow)) out.push_back(shownAs(view) + ": laid out off the screen");
    }
    for (const auto& subview : view->subviews()) collectOffScreen(subview, window, out);
}

}  // namespace

std::vector<std::string> controlsOutOfReach() {
    std::vector<std::string> outOfReach;
    if (SystemAlert::topAlert()) return outOfReach;
    auto windows = UIWindow::visibleWindows();
    for (const auto& window : windows) window->layoutNow();
    std::vector<std::shared_ptr<UIWindow>> topFirst(windows.rbegin(), windows.rend());
    for (const auto& window : topFirst) {
        for (const auto& control : shownControls(*window)) {
            std::string landing = fingerLanding(topFirst, *window, control);
            if (landing.empty()) continue;
            if (auto putBack = scrollIntoReach(control)) {
                window->layoutNow();
                landing = fingerLanding(topFirst, *window, control);
                putBack();
                window->layoutNow();
            }
            if (!landing.empty())
                outOfReach.push_back(shownAs(control) + " at " + placeText(control->visibleRectInWindow()) +
                                     ": a tap at its middle meets " + landing);
        }
        for (const auto& subview : window->subviews()) collectOffScreen(subview, *window, outOfReach);
    }
    return outOfReach;
}
