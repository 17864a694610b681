#include "Platform/UIKit/UIWindow.h"

#include <algorithm>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIGestureRecognizer.h"
#include "Platform/UIKit/UIPageControl.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UISegmentedControl.h"
#include "Platform/UIKit/UISwitch.h"
#include "Platform/UIKit/UIViewController.h"

namespace {

// Windows are owned by whoever made them; this registry only knows them while they live.
std::vector<UIWindow*>& allWindows() {
    static std::vector<UIWindow*> windows;
    return windows;
}
UIWindow* keyWindowPointer = nullptr;
uint64_t nextShownOrder = 1;

// The controls whose own single tap no tap recogniser of a view they lie in may take.
bool takesItsOwnTap(const UIView& view) {
    auto* control = dynamic_cast<const UIControl*>(&view);
    if (!control || !control->isEnabled()) return false;
    return dynamic_cast<const UIButton*>(control) || dynamic_cast<const UISwitch*>(control) ||
           dynamic_cast<const UISegmentedControl*>(control) || dynamic_cast<const UIPageControl*>(control);
}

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
    bool wasHidden = isHidden();
    if (wasHidden && !hidden) registerShown();
    UIView::setHidden(hidden);
    if (hidden && isKeyWindow()) {
        // The key role passes to the top-most window still shown, so messages meant for the key
        // window stay visible.
        auto shownWindows = visibleWindows();
        keyWindowPointer = shownWindows.empty() ? nullptr : shownWindows.back().get();
    }
    if (!root_ || wasHidden == hidden) return;
    // The screen a person sees is the root or the top of what it presents.
    auto shown = root_;
    while (shown->presentedViewController()) shown = shown->presentedViewController();
    shown->beginAppearanceTransition(!hidden, false);
    shown->endAppearanceTransition();
}

void UIWindow::setRootViewController(const std::shared_ptr<UIViewController>& controller) {
    if (controller == root_) return;
    auto old = root_;
    bool shown = !isHidden();
    if (old) old->tearDownPresentation();
    root_ = controller;
    if (controller) {
        auto view = controller->view();
        view->setFrame(bounds());
        insertSubview(view, 0);
    }
    if (shown && old) old->beginAppearanceTransition(false, false);
    if (shown && controller) controller->beginAppearanceTransition(true, false);
    if (old) {
        auto oldView = old->viewIfLoaded();
        if (oldView && oldView->superview().get() == this) oldView->removeFromSuperview();
    }
    if (shown && old) old->endAppearanceTransition();
    if (shown && controller) controller->endAppearanceTransition();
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

void UIWindow::layoutSubviews() {
    for (auto c = root_; c; c = c->presentedViewController()) {
        auto view = c->viewIfLoaded();
        if (view && view->superview().get() == this) view->setFrame(bounds());
    }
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
    if (hit) sendTapTo(hit, point);
    return hit;
}

TapOutcome UIWindow::recognizersTaking(const std::shared_ptr<UIView>& hit, CGPoint point) {
    // The tap recognisers of the nearest view (the hit view or an ancestor) that has any take
    // the tap first; the view's own touches follow unless a recogniser cancels them.
    TapOutcome outcome{hit, {}, true, nullptr};
    UITouch touch{point, std::static_pointer_cast<UIWindow>(shared_from_this()), hit, 1};
    // A button's (or switch's, segment's, page dots') own tap comes before the tap recognisers of
    // the views it lies in, as on the phone: they do not see it.
    for (auto v = hit; v && outcome.recognizers.empty(); v = takesItsOwnTap(*v) ? nullptr : v->superview()) {
        for (const auto& recognizer : v->gestureRecognizers()) {
            if (!recognizer->isEnabled() || !recognizer->recognizesTap()) continue;
            recognizer->setLocationInWindow(point);
            if (!recognizer->delegateAllows(touch)) continue;
            outcome.recognizers.push_back(recognizer);
            if (recognizer->cancelsTouchesInView()) outcome.touchesDelivered = false;
        }
    }
    return outcome;
}

TapOutcome UIWindow::tapOutcome(CGPoint point) {
    layoutNow();
    auto hit = hitTest(point);
    if (!hit) return {};
    TapOutcome outcome = recognizersTaking(hit, point);
    if (!outcome.touchesDelivered) return outcome;
    for (UIResponder* r = hit.get(); r; r = r->nextResponder()) {
        if (!r->handlesTouches()) continue;
        if (auto owned = r->weak_from_this().lock()) outcome.touchTaker = std::static_pointer_cast<UIResponder>(owned);
        break;
    }
    return outcome;
}

void UIWindow::sendTapTo(const std::shared_ptr<UIView>& hit, CGPoint point) {
    // The tap keeps what it lands in until it is delivered: its action may make a list let go of
    // the row it lies in while the row's own code still runs.
    std::vector<std::shared_ptr<UIView>> landedIn;
    for (auto view = hit; view; view = view->superview()) landedIn.push_back(view);
    TapOutcome outcome = recognizersTaking(hit, point);
    for (const auto& recognizer : outcome.recognizers) {
        recognizer->setLocationInWindow(point);
        recognizer->setState(UIGestureRecognizerState::Ended);
        recognizer->sendActions();
    }
    if (!outcome.touchesDelivered) return;
    UITouch touch{point, std::static_pointer_cast<UIWindow>(shared_from_this()), hit, 1};
    hit->touchesBegan({touch});
    touch.phase = UITouchPhase::Ended;
    hit->touchesEnded({touch});
}
