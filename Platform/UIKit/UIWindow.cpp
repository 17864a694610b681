#include "Platform/UIKit/UIWindow.h"

#include <algorithm>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UIGestureRecognizer.h"
#include "Platform/UIKit/UIScreen.h"

namespace {

// Windows are owned by whoever made them; this registry only knows them while they live.
std::vector<UIWindow*>& allWindows() {
    static std::vector<UIWindow*> windows;
    return windows;
}
UIWindow* keyWindowPointer = nullptr;
uint64_t nextShownOrder = 1;

}  // namespace

UIWindow::UIWindow() : UIWindow(UIScreen::mainScreen().bounds()) {}

UIWindow::UIWindow(CGRect frame) : UIView(frame) {
    UIView::setHidden(true);
    allWindows().push_back(this);
}

UIWindow::~UIWindow() {
    std::erase(allWindows(), this);
    if (keyWindowPointer == this) keyWindowPointer = nullptr;
}

void UIWindow::registerShown() {
    shownOrder_ = nextShownOrder++;
}

void UIWindow::setHidden(bool hidden) {
    if (isHidden() && !hidden) registerShown();
    UIView::setHidden(hidden);
}

void UIWindow::makeKeyAndVisible() {
    setHidden(false);
    makeKeyWindow();
}

void UIWindow::makeKeyWindow() {
    keyWindowPointer = this;
}

bool UIWindow::isKeyWindow() const {
    return keyWindowPointer == this;
}

std::shared_ptr<UIWindow> UIWindow::keyWindow() {
    if (!keyWindowPointer) return nullptr;
    return std::static_pointer_cast<UIWindow>(keyWindowPointer->weak_from_this().lock());
}

std::vector<std::shared_ptr<UIWindow>> UIWindow::visibleWindows() {
    std::vector<std::shared_ptr<UIWindow>> shown;
    for (UIWindow* w : allWindows()) {
        if (w->isHidden()) continue;
        if (auto strong = std::static_pointer_cast<UIWindow>(w->weak_from_this().lock()))
            shown.push_back(strong);
    }
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
        if (a->windowLevel_ != b->windowLevel_) return a->windowLevel_ < b->windowLevel_;
        return a->shownOrder_ < b->shownOrder_;
    });
    return shown;
}

void UIWindow::layoutNow() {
    layoutScheduled_ = false;
    layoutIfNeeded();
}

void UIWindow::scheduleLayout() {
    std::weak_ptr<Object> weak = weak_from_this();
    // A window not yet owned by a shared_ptr lays out when it is next described or touched.
    if (layoutScheduled_ || weak.expired()) return;
    layoutScheduled_ = true;
    RunLoop::main().post([weak] {
        if (auto self = std::static_pointer_cast<UIWindow>(weak.lock())) self->layoutNow();
    });
}

std::shared_ptr<UIView> UIWindow::sendTap(CGPoint point) {
    layoutNow();
    auto hit = hitTest(point);
    if (!hit) return nullptr;
    // The tap recognisers of the nearest view (the hit view or an ancestor) that has any take
    // the tap first; the view's own touches follow unless a recogniser cancels them.
    bool recognized = false;
    bool touchesCancelled = false;
    for (auto v = hit; v && !recognized; v = v->superview()) {
        auto recognizers = v->gestureRecognizers();
        for (const auto& recognizer : recognizers) {
            if (!recognizer->isEnabled() || !recognizer->recognizesTap()) continue;
            recognized = true;
            recognizer->setLocationInWindow(point);
            recognizer->setState(UIGestureRecognizerState::Ended);
            recognizer->sendActions();
            touchesCancelled = touchesCancelled || recognizer->cancelsTouchesInView();
        }
    }
    if (touchesCancelled) return hit;
    UITouch touch{point, std::static_pointer_cast<UIWindow>(shared_from_this()), hit, 1};
    hit->touchesBegan({touch});
    hit->touchesEnded({touch});
    return hit;
}
