/*
 * Builds HUDs and works on the static queues of AlertHUD, which belong to no single screen, so
 * clearing or counting them here concerns the HUDs of every screen.
 */
#include "Categories/AlertHUDUtil.h"

std::shared_ptr<AlertHUD> hudWithSuperView(const std::shared_ptr<UIView>& superView, bool show) {
    auto hud = std::make_shared<AlertHUD>();
    hud->superView = superView;
    hud->setBackgroundColor(UIColor::blackColor().colorWithAlphaComponent(0.9));
    hud->hudType = 1;
    if (show) hud->show();
    return hud;
}

void dismissCurrentHUDWithSuperView(const std::shared_ptr<UIView>& superView) {
    auto& shown = AlertHUD::dismissQueue();
    if (shown.empty()) return;
    auto current = shown.back();
    // The parent is held weakly: once that view is gone, lock() gives null, and only a null
    // `superView` still dismisses the HUD.
    if (!superView || current->superView.lock() == superView) current->dismiss();
}

void removeAllRetainQueueObject() {
    AlertHUD::retainQueue().clear();
}

size_t getDismissQueenCount() {
    return AlertHUD::dismissQueue().size();
}

size_t getRetainQueenCount() {
    return AlertHUD::retainQueue().size();
}
