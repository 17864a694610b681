#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/ProgressHUD/ProgressHUD.h"
#include "Platform/UIKit/UIView.h"

// The app's one message and loading overlay (main thread only):
//   - a toast near the bottom of the key window for 1.5 seconds, 60 points above the keyboard
//     when one is up; a text that arrives while a toast shows is dropped;
//   - loading overlays (tag 100000) that cover one view, take its touches and spin until
//     hideLoadingInView takes every overlay of that view away.
//
//   KAVOHudUtils::shareInstance().toggleLoadingInView(view);
//   ...
//   KAVOHudUtils::shareInstance().hideLoadingInView(view);
//   KAVOHudUtils::shareInstance().toggleMessage("网络连接失败");
class KAVOHudUtils : public Object, public ProgressHUDDelegate {
public:
    static constexpr int kLoadingTag = 100000;

    static KAVOHudUtils& shareInstance();
    // Made once by shareInstance(); it then follows the keyboard for the life of the process.
    KAVOHudUtils();

    void toggleMessage(const std::string& message);
    void toastMessage2(const std::string& message);

    // Position 0 puts the spinner at the middle of the screen's height below the bars, 1 at a third.
    void toggleLoadingInView(const std::shared_ptr<UIView>& view, unsigned position = 0);
    // On white, hiding the view's content, unless `withClearColor`.
    void toggleLoadingInView(const std::shared_ptr<UIView>& view, unsigned position, bool withClearColor);
    void toggleLoginLoadingInView(const std::shared_ptr<UIView>& view);
    void toggleUploadLoadingInView(const std::shared_ptr<UIView>& view);
    void hideLoadingInView(const std::shared_ptr<UIView>& view);

    // Takes down every box of the alert-and-HUD component.
    void dismissAllHUDWhenEnterVC();

    void hudWasHidden(ProgressHUD& hud) override;

    // Back to a fresh process's state: no toast, no keyboard, no overlays known.
    void reset();

    std::shared_ptr<ProgressHUD> msgHUD;
    double keyboardOffsetY = 0;
    // The views given an overlay and not yet hidden, in order; held weakly so an overlay never
    // keeps its screen alive.
    std::vector<std::weak_ptr<UIView>> hudArr;

    std::string className() const override { return "KAVOHudUtils"; }

private:
    std::shared_ptr<UIView> addOverlay(const std::shared_ptr<UIView>& view, const UIColor& background);
    std::shared_ptr<UIView> addBox(const std::shared_ptr<UIView>& overlay);

    NotificationObserver keyboardShowObserver_;
    NotificationObserver keyboardHideObserver_;
};
