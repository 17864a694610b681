#include "Platform/UIKit/ScreenInspector.h"

#include "Platform/UIKit/BarButtonView.h"
#include "Platform/UIKit/UIControl.h"
#include "Platform/UIKit/UIGestureRecognizer.h"
#include "Platform/UIKit/UIGestureRecognizers.h"
#include "Platform/UIKit/UIImageView.h"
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

bool hasTapRecognizer(const UIView& view) {
    for (const auto& recognizer : view.gestureRecognizers()) {
        if (recognizer->isEnabled() && recognizer->recognizesTap()) return true;
    }
    return false;
}

// Whether `view` takes a tap itself: an enabled control, or a view with a tap recognizer.
bool takesTapItself(const std::shared_ptr<UIView>& view) {
    if (hasTapRecognizer(*view)) return true;
    auto control = std::dynamic_pointer_cast<UIControl>(view);
    return control && control->isEnabled();
}

// Whether a person sees through `view` to what lies under it: it shows no colour and nothing of
// its own. A tap on a text under such a cover (a clear button laid over a block) lands on the
// cover, as a finger's would.
bool isSeeThroughCover(const std::shared_ptr<UIView>& view) {
    if (view->backgroundColor().alpha() > 0.01 || !takesTapItself(view)) return false;
    ScreenDescription shown;
    view->describeTree(shown);
    return shown.lineCount() == 0;
}

// Whether a touch on `hit` ends at a disabled control: no tap recognizer on the way takes it, and
// the first control that the touch passes through ignores it.
bool endsAtDisabledControl(const std::shared_ptr<UIView>& hit) {
    for (auto view = hit; view; view = view->superview()) {
        if (hasTapRecognizer(*view)) return false;
    }
    for (auto view = hit; view; view = view->superview()) {
        if (auto control = std::dynamic_pointer_cast<UIControl>(view)) return !control->isEnabled();
    }
    return false;
}

std::vector<std::shared_ptr<UIView>> textInputsWithPlaceholder(const std::string& placeholder) {
    return findVisible([&](const std::shared_ptr<UIView>& view) {
        auto* input = dynamic_cast<UIKeyInput*>(view.get());
        return input && input->inputPlaceholder() == placeholder;
    });
}

bool viewTakesTyping(const std::shared_ptr<UIView>& view) {
    if (!dynamic_cast<UIKeyInput*>(view.get()) || SystemAlert::topAlert()) return false;
    if (CGRectIsEmpty(view->visibleRectInWindow()) || !view->isInteractiveInTree()) return false;
    auto control = std::dynamic_pointer_cast<UIControl>(view);
    return !control || control->isEnabled();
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

std::string shownText(const UIView& view) {
    std::string label = view.accessibilityLabel();
    if (!label.empty()) return label;
    auto* picture = dynamic_cast<const UIImageView*>(&view);
    auto image = picture ? picture->displayedImage() : nullptr;
    return image ? image->displayName() : label;
}

std::vector<std::shared_ptr<UIView>> findViewsWithText(const std::string& text) {
    return findVisible([&](const std::shared_ptr<UIView>& view) { return shownText(*view) == text; });
}

std::shared_ptr<UIView> findViewWithText(const std::string& text) {
    auto found = findViewsWithText(text);
    return found.empty() ? nullptr : found.front();
}

std::shared_ptr<UIView> findTextInputWithPlaceholder(const std::string& placeholder) {
    auto found = textInputsWithPlaceholder(placeholder);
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
    // Where the finger lands: the one hit test of this tap, as a view may answer it by changing.
    auto hit = window->hitTest(point);
    if (!hit || endsAtDisabledControl(hit)) return false;
    // A cover that a touch dismisses (an alert's veil) has taken the touch, as it would a finger's.
    bool dismissedCover = hit->isHidden();
    if (!related(hit.get(), view.get()) && !isSeeThroughCover(hit) && !dismissedCover) return false;
    window->sendTapTo(hit, point);
    return true;
}

bool tapText(const std::string& text) {
    if (auto alert = SystemAlert::topAlert()) return alert->tapButtonWithTitle(text);
    // An empty field shows its hint, which a person taps as any other text.
    for (const auto& candidates : {findViewsWithText(text), textInputsWithPlaceholder(text)}) {
        for (const auto& view : candidates) {
            if (tap(view)) return true;
        }
    }
    return false;
}

bool holdText(const std::string& text) {
    if (SystemAlert::topAlert()) return false;
    for (const auto& view : findViewsWithText(text)) {
        CGRect visible = view->visibleRectInWindow();
        if (CGRectIsEmpty(visible)) continue;
        CGPoint point{CGRectGetMidX(visible), CGRectGetMidY(visible)};
        for (auto holder = view; holder; holder = holder->superview()) {
            for (const auto& recognizer : holder->gestureRecognizers()) {
                auto press = std::dynamic_pointer_cast<UILongPressGestureRecognizer>(recognizer);
                if (press && press->performLongPress(point)) return true;
            }
        }
    }
    return false;
}

std::shared_ptr<UIView> fieldNamed(const std::string& name) {
    if (name.empty()) {
        auto* editing = dynamic_cast<UIView*>(UIResponder::currentFirstResponder());
        if (editing) {
            auto view = std::static_pointer_cast<UIView>(editing->shared_from_this());
            if (viewTakesTyping(view)) return view;
        }
    }
    for (const auto& candidates : {textInputsWithPlaceholder(name), findViewsWithText(name)}) {
        for (const auto& view : candidates) {
            if (viewTakesTyping(view)) return view;
        }
    }
    return nullptr;
}

bool typeText(const std::shared_ptr<UIView>& view, const std::string& text) {
    if (!viewTakesTyping(view)) return false;
    if (!view->isFirstResponder() && !view->becomeFirstResponder()) return false;
    dynamic_cast<UIKeyInput&>(*view).insertText(text);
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
