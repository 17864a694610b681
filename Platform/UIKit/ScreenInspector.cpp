#include "Platform/UIKit/ScreenInspector.h"

#include "Platform/UIKit/BarButtonView.h"
#include "Platform/UIKit/UIControl.h"
#include "Platform/UIKit/UIKeyInput.h"
#include "Platform/UIKit/UIWindow.h"

namespace ScreenInspector {
namespace {

// Shown windows, top-most first, laid out.
std::vector<std::shared_ptr<UIWindow>> windowsTopFirst() {
    auto windows = UIWindow::visibleWindows();
    for (const auto& w : windows) w->layoutNow();
    return {windows.rbegin(), windows.rend()};
}

std::vector<std::shared_ptr<UIView>> findVisible(
    const std::function<bool(const std::shared_ptr<UIView>&)>& match) {
    std::vector<std::shared_ptr<UIView>> found;
    for (const auto& window : windowsTopFirst()) {
        window->forEachVisibleView([&](const std::shared_ptr<UIView>& view) {
            if (match(view)) found.push_back(view);
            return true;
        });
    }
    return found;
}

bool related(const UIView* a, const UIView* b) {
    return a->isDescendantOfView(b) || b->isDescendantOfView(a);
}

}  // namespace

ScreenDescription screenDescription() {
    ScreenDescription description;
    auto windows = UIWindow::visibleWindows();
    for (const auto& window : windows) {
        window->layoutNow();
        window->describeTree(description);
    }
    if (auto alert = SystemAlert::topAlert()) alert->describe(description);
    return description;
}

std::string describeScreen() {
    return screenDescription().text();
}

std::vector<std::shared_ptr<UIView>> findViewsWithText(const std::string& text) {
    return findVisible(
        [&](const std::shared_ptr<UIView>& view) { return view->accessibilityLabel() == text; });
}

std::shared_ptr<UIView> findViewWithText(const std::string& text) {
    auto found = findViewsWithText(text);
    return found.empty() ? nullptr : found.front();
}

std::shared_ptr<UIView> findTextInputWithPlaceholder(const std::string& placeholder) {
    auto found = findVisible([&](const std::shared_ptr<UIView>& view) {
        auto* input = dynamic_cast<UIKeyInput*>(view.get());
        return input && input->inputPlaceholder() == placeholder;
    });
    return found.empty() ? nullptr : found.front();
}

std::shared_ptr<SystemAlert> visibleAlert() {
    return SystemAlert::topAlert();
}

bool tap(const std::shared_ptr<UIView>& view) {
    if (!view || SystemAlert::topAlert()) return false;
    auto window = view->window();
    if (!window || window->isHidden()) return false;
    if (auto control = std::dynamic_pointer_cast<UIControl>(view); control && !control->isEnabled())
        return false;
    CGRect visible = view->visibleRectInWindow();
    if (CGRectIsEmpty(visible)) return false;
    CGPoint point{CGRectGetMidX(visible), CGRectGetMidY(visible)};
    CGPoint onScreen{point.x + window->frame().origin.x, point.y + window->frame().origin.y};
    for (const auto& other : windowsTopFirst()) {
        if (other == window) break;
        CGPoint local{onScreen.x - other->frame().origin.x, onScreen.y - other->frame().origin.y};
        if (other->hitTest(local)) return false;
    }
    window->layoutNow();
    auto hit = window->hitTest(point);
    if (!hit || !related(hit.get(), view.get())) return false;
    return window->sendTap(point) != nullptr;
}

bool tapText(const std::string& text) {
    if (auto alert = SystemAlert::topAlert()) return alert->tapButtonWithTitle(text);
    for (const auto& view : findViewsWithText(text)) {
        if (tap(view)) return true;
    }
    return false;
}

bool typeText(const std::shared_ptr<UIView>& view, const std::string& text) {
    auto* input = dynamic_cast<UIKeyInput*>(view.get());
    if (!input || SystemAlert::topAlert() || CGRectIsEmpty(view->visibleRectInWindow())) return false;
    if (!view->isInteractiveInTree()) return false;
    if (auto control = std::dynamic_pointer_cast<UIControl>(view); control && !control->isEnabled())
        return false;
    if (!view->isFirstResponder() && !view->becomeFirstResponder()) return false;
    input->insertText(text);
    return true;
}

bool typeInto(const std::string& placeholder, const std::string& text) {
    return typeText(findTextInputWithPlaceholder(placeholder), text);
}

bool answerAlert(const std::string& buttonTitle) {
    auto alert = SystemAlert::topAlert();
    return alert && alert->tapButtonWithTitle(buttonTitle);
}

bool goBack() {
    auto found = findVisible([](const std::shared_ptr<UIView>& view) {
        auto* button = dynamic_cast<BarButtonView*>(view.get());
        return button && button->isBackButton();
    });
    return !found.empty() && tap(found.front());
}

}  // namespace ScreenInspector
