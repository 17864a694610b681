/*
 * Tracks whether the keyboard is up through one shared window pointer: set means up, null means
 * down. Changes of first responder create or drop that window, a screen turn moves it, and the
 * frame sent to observers comes from the same helpers that place it.
 */
#include "Platform/UIKit/UIKeyboard.h"

#include <utility>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/ScreenDescription.h"
#include "Platform/UIKit/UIKeyInput.h"
#include "Platform/UIKit/UIKeyboardNotifications.h"
#include "Platform/UIKit/UIResponder.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIWindow.h"

namespace UIKeyboard {
namespace {

// The keys themselves are not drawn: a person types with the terminal's commands.
class KeyboardWindow : public UIWindow {
public:
    explicit KeyboardWindow(CGRect frame) : UIWindow(frame) { setWindowLevel(kWindowLevel); }
    void describe(ScreenDescription& description) const override { description.addLine("keyboard"); }
    std::string className() const override { return "UIKeyboard"; }
};

// Never destroyed: a keyboard still up at exit must not outlive the registry of windows.
std::shared_ptr<UIWindow>& keyboardWindow() {
    static auto& shown = *new std::shared_ptr<UIWindow>();
    return shown;
}

// A null responder gives false, so resigning with nothing incoming counts as leaving typing.
bool takesTyping(const UIResponder* responder) {
    return dynamic_cast<const UIKeyInput*>(responder) != nullptr;
}

CGRect frameWithTop(CGFloat top) {
    return CGRectMake(0, top, UIScreen::mainScreen().bounds().size.width, kHeight);
}

void postKeyboardFrame(const char* name, CGFloat top) {
    NotificationCenter::defaultCenter().postNotificationName(
        name, nullptr,
        Value::Dictionary{{UIKeyboardFrameEndUserInfoKey, valueWithCGRect(frameWithTop(top))},
                          {UIKeyboardAnimationDurationUserInfoKey, kAnimationDuration}});
}

// The shared pointer is emptied before the window is hidden, so window() already returns null
// during setHidden; the local copy keeps the window alive until then. Does nothing when the
// keyboard is down.
void hideWindow() {
    if (auto shown = std::exchange(keyboardWindow(), nullptr)) shown->setHidden(true);
}

CGFloat shownTop() {
    return UIScreen::mainScreen().bounds().size.height - kHeight;
}

}  // namespace

void responderDidBecomeFirst(const UIResponder& responder) {
    if (!takesTyping(&responder)) return;
    CGFloat top = shownTop();
    // A window left up by the previous text view is reused, but the notification below is still
    // posted.
    if (!keyboardWindow()) {
        keyboardWindow() = std::make_shared<KeyboardWindow>(frameWithTop(top));
        keyboardWindow()->setHidden(false);
    }
    postKeyboardFrame(UIKeyboardWillShowNotification, top);
}

void responderDidResignFirst(const UIResponder& responder, const UIResponder* incoming) {
    if (!takesTyping(&responder) || takesTyping(incoming)) return;
    // The end frame starts at the screen's bottom edge, so it lies wholly below the visible area.
    postKeyboardFrame(UIKeyboardWillHideNotification, UIScreen::mainScreen().bounds().size.height);
    hideWindow();
}

void firstResponderGone() {
    hideWindow();
}

void screenDidTurn() {
    // Comparing frames keeps a repeated call silent. On a screen turned from 480 to 320 points
    // high, the top moves from 264 to 104.
    if (!keyboardWindow() || keyboardWindow()->frame() == frameWithTop(shownTop())) return;
    keyboardWindow()->setFrame(frameWithTop(shownTop()));
    postKeyboardFrame(UIKeyboardWillShowNotification, shownTop());
}

std::shared_ptr<UIWindow> window() {
    return keyboardWindow();
}

}  // namespace UIKeyboard
