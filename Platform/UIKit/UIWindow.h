#pragma once

#include <memory>
#include <vector>

#include "Platform/UIKit/TapOutcome.h"
#include "Platform/UIKit/UIView.h"

class UIViewController;

using UIWindowLevel = CGFloat;
inline constexpr UIWindowLevel UIWindowLevelNormal = 0;
inline constexpr UIWindowLevel UIWindowLevelStatusBar = 1000;
inline constexpr UIWindowLevel UIWindowLevelAlert = 2000;

// The root of a view tree on the screen. A window starts hidden with the main screen's bounds;
// makeKeyAndVisible() shows it and makes it the key window; hiding the key window passes that
// role to the top-most window still shown. Shown windows stack by level, later
// ones above earlier ones of the same level. The window lays out its tree on a later turn of the
// main loop after anything in it asks for layout.
//
// The root view controller's view fills the window beneath anything else added to it (such as
// a message overlay). Replacing the root takes down what the old root presents, and, while the
// window is shown, calls the appearance methods in the order of a push; showing and hiding the
// window make the root appear and disappear.
class UIWindow : public UIView {
public:
    UIWindow();
    explicit UIWindow(CGRect frame);
    ~UIWindow() override;

    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;
    static std::shared_ptr<UIWindow> keyWindow();
    // The shown windows, bottom first.
    static std::vector<std::shared_ptr<UIWindow>> visibleWindows();

    std::shared_ptr<UIViewController> rootViewController() const { return root_; }
    void setRootViewController(const std::shared_ptr<UIViewController>& controller);

    void setHidden(bool hidden) override;
    UIWindowLevel windowLevel() const { return windowLevel_; }
    void setWindowLevel(UIWindowLevel level) { windowLevel_ = level; }

    void layoutSubviews() override;

    // Lays out the whole tree now; descriptions and touches call it first.
    void layoutNow();
    void scheduleLayout();

    // A person's touch at `point` (window coordinates): begins and ends on the view hit there.
    // Returns the view that took it, or null when nothing did.
    std::shared_ptr<UIView> sendTap(CGPoint point);
    // The same, for a touch whose hit test has been made: `hit` takes it, whatever hit testing
    // would find now.
    void sendTapTo(const std::shared_ptr<UIView>& hit, CGPoint point);
    // What a tap at `point` would set off, answered without setting it off.
    TapOutcome tapOutcome(CGPoint point);

    std::string className() const override { return "UIWindow"; }

private:
    void registerShown();
    // The tap recognisers that take a tap on `hit`, and whether they let its touches through.
    TapOutcome recognizersTaking(const std::shared_ptr<UIView>& hit, CGPoint point);

    std::shared_ptr<UIViewController> root_;
    UIWindowLevel windowLevel_ = UIWindowLevelNormal;
    bool layoutScheduled_ = false;
    uint64_t shownOrder_ = 0;
};

using UIWindowPtr = std::shared_ptr<UIWindow>;
