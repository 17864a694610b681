/*
 * Runs a one-at-a-time line of boxes through three shared queues. show() puts a box in the display
 * queue, and showNextWaiting() attaches the first unattached one and notes it in the dismiss
 * queue, whose being non-empty holds back the rest. dismiss() moves a shown box to the retain
 * queue for its fade and lets the next one in.
 */
#include "Platform/AlertHUD/AlertHUD.h"

#include <algorithm>

#include "Platform/UIKit/UIWindow.h"

namespace {

constexpr double kExitSeconds = 0.3;

// Matches by pointer and does nothing when the box is absent, as when dismiss() takes a waiting
// box out of the dismiss queue.
void erase(AlertHUD::Queue& queue, const std::shared_ptr<AlertHUD>& hud) {
    std::erase(queue, hud);
}

bool isQueued(const AlertHUD::Queue& queue, const std::shared_ptr<AlertHUD>& hud) {
    return std::find(queue.begin(), queue.end(), hud) != queue.end();
}

}  // namespace

AlertHUD::AlertHUD() {
    setBackgroundColor(UIColor::blackColor().colorWithAlphaComponent(0.9));
}

AlertHUD::Queue& AlertHUD::displayQueue() {
    static Queue queue;
    return queue;
}

AlertHUD::Queue& AlertHUD::dismissQueue() {
    static Queue queue;
    return queue;
}

AlertHUD::Queue& AlertHUD::retainQueue() {
    static Queue queue;
    return queue;
}

void AlertHUD::show() {
    auto self = std::static_pointer_cast<AlertHUD>(shared_from_this());
    if (isQueued(displayQueue(), self)) return;
    displayQueue().push_back(self);
    showNextWaiting();
}

void AlertHUD::showNextWaiting() {
    if (!dismissQueue().empty()) return;
    for (const auto& hud : displayQueue()) {
        if (hud->superview()) continue;
        std::shared_ptr<UIView> parent = hud->superView.lock();
        if (!parent) parent = UIWindow::keyWindow();
        // With no parent and no key window the box stays queued until the next show() or dismiss()
        // tries again.
        if (!parent) return;
        hud->setFrame(parent->bounds());
        hud->setAlpha(1);
        parent->addSubview(hud);
        dismissQueue().push_back(hud);
        return;
    }
}

void AlertHUD::dismiss() {
    auto self = std::static_pointer_cast<AlertHUD>(shared_from_this());
    erase(displayQueue(), self);
    // Read before the erase below, which would lose the answer. A box that was still waiting skips
    // the fade.
    bool shown = isQueued(dismissQueue(), self);
    erase(dismissQueue(), self);
    if (shown) {
        retainQueue().push_back(self);
        std::weak_ptr<AlertHUD> weak = self;
        UIView::animateWithDuration(
            kExitSeconds, [self] { self->setAlpha(0); },
            [weak](bool) {
                auto hud = weak.lock();
                if (!hud) return;
                hud->removeFromSuperview();
                erase(retainQueue(), hud);
            });
    }
    // The dismiss queue has already let go of this box, so the next one appears while this one is
    // still fading.
    showNextWaiting();
}

void AlertHUD::dismissCurrentHUD() {
    if (dismissQueue().empty()) return;
    dismissQueue().back()->dismiss();
}

void AlertHUD::reset() {
    for (auto* queue : {&displayQueue(), &dismissQueue(), &retainQueue()}) {
        for (const auto& hud : *queue) hud->removeFromSuperview();
        queue->clear();
    }
}

void AlertHUD::describe(ScreenDescription& description) const {
    description.addLine("hud " + quotedForDescription(message));
}
