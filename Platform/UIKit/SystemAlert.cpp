/*
 * Keeps the shown alerts in one process-wide list whose last entry is the top one. Showing appends
 * to it, and taps and dismissals from code both end in takeDown, which removes the alert between
 * the will-dismiss and did-dismiss notices. The list shares ownership, so a shown alert lives on
 * without other holders.
 */
#include "Platform/UIKit/SystemAlert.h"

#include <algorithm>

namespace {
std::vector<std::shared_ptr<SystemAlert>>& alertsOnScreen() {
    static std::vector<std::shared_ptr<SystemAlert>> shown;
    return shown;
}
}  // namespace

long SystemAlert::addButtonWithTitle(std::string title) {
    buttons_.push_back(std::move(title));
    return static_cast<long>(buttons_.size()) - 1;
}

std::string SystemAlert::buttonTitleAtIndex(long index) const {
    // The negative check must come before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= numberOfButtons()) return {};
    return buttons_[static_cast<size_t>(index)];
}

bool SystemAlert::isVisible() const {
    const auto& shown = alertsOnScreen();
    return std::any_of(shown.begin(), shown.end(), [this](const auto& a) { return a.get() == this; });
}

void SystemAlert::show() {
    if (isVisible()) return;
    alertsOnScreen().push_back(std::static_pointer_cast<SystemAlert>(shared_from_this()));
}

bool SystemAlert::tapButtonAtIndex(long index) {
    if (topAlert().get() != this || index < 0 || index >= numberOfButtons()) return false;
    takeDown(index, true);
    return true;
}

bool SystemAlert::tapButtonWithTitle(const std::string& title) {
    // When two buttons share a title, the first one added is tapped.
    auto it = std::find(buttons_.begin(), buttons_.end(), title);
    return it != buttons_.end() && tapButtonAtIndex(static_cast<long>(it - buttons_.begin()));
}

void SystemAlert::dismissWithClickedButtonIndex(long index, bool animated) {
    (void)animated;
    if (isVisible()) takeDown(index, false);
}

void SystemAlert::takeDown(long index, bool clicked) {
    // Erasing may drop the last other reference, so this one keeps the alert alive until the
    // did-dismiss notice returns.
    auto self = std::static_pointer_cast<SystemAlert>(shared_from_this());
    if (clicked) notifyClicked(index);
    notifyWillDismiss(index);
    // Erased by identity rather than popped off the back, because a notice may have shown another
    // alert on top meanwhile.
    std::erase(alertsOnScreen(), self);
    notifyDidDismiss(index);
}

std::vector<std::shared_ptr<SystemAlert>> SystemAlert::shownAlerts() {
    // Returns a copy, so a caller can walk it while alerts come and go.
    return alertsOnScreen();
}

std::shared_ptr<SystemAlert> SystemAlert::topAlert() {
    return alertsOnScreen().empty() ? nullptr : alertsOnScreen().back();
}

void SystemAlert::removeAllShownAlerts() {
    alertsOnScreen().clear();
}

void SystemAlert::describe(ScreenDescription& description) const {
    description.addLine(title_.empty() ? kindName() : kindName() + " " + quotedForDescription(title_));
    description.indent();
    if (!message_.empty()) description.addLine("message " + quotedForDescription(message_));
    for (const auto& button : buttons_) description.addLine("button " + quotedForDescription(button));
    description.outdent();
}
