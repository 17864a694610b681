#pragma once

#include <deque>
#include <memory>
#include <string>

#include "Platform/UIKit/UIView.h"

// A box laid over a parent view, the alert-and-HUD component's kind, shown one at a time in
// the order they were queued. Three process-wide queues follow them: the display queue (the
// waiting ones and the one shown), the dismiss queue (shown and not yet dismissed) and the
// retain queue (dismissed, kept until their 0.3-second exit ends). Main thread only.
//
//   auto hud = std::make_shared<AlertHUD>();
//   hud->superView = view;
//   hud->show();
//   AlertHUD::dismissCurrentHUD();
class AlertHUD : public UIView {
public:
    using Queue = std::deque<std::shared_ptr<AlertHUD>>;

    AlertHUD();

    // Queues it for display; it is shown at once when no other is shown.
    void show();
    // Takes it off screen (or out of the waiting line) and shows the next one waiting.
    void dismiss();
    // Dismisses the last one shown.
    static void dismissCurrentHUD();

    static Queue& displayQueue();
    static Queue& dismissQueue();
    static Queue& retainQueue();
    // Empties the queues and takes every box down; tests call it between cases.
    static void reset();

    std::weak_ptr<UIView> superView;
    int hudType = 0;
    std::string message;

    void describe(ScreenDescription& description) const override;

    std::string className() const override { return "AlertHUD"; }

private:
    static void showNextWaiting();
};
