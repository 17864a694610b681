#include "Categories/ButtonUtil.h"

#include <map>

namespace {

// The callback of one button, owned by the button's target-actions so that it ends with it.
struct StoredAction {
    ButtonAction action;
    unsigned events = 0;
};

// Finds the stored callback of a live button; entries of buttons gone are dropped as met.
std::map<const UIButton*, std::weak_ptr<StoredAction>>& storedActions() {
    static std::map<const UIButton*, std::weak_ptr<StoredAction>> actions;
    return actions;
}

std::shared_ptr<StoredAction> storedActionFor(const UIButtonPtr& button) {
    auto& actions = storedActions();
    std::erase_if(actions, [](const auto& entry) { return entry.second.expired(); });
    auto it = actions.find(button.get());
    if (it != actions.end()) return it->second.lock();
    auto stored = std::make_shared<StoredAction>();
    actions[button.get()] = stored;
    return stored;
}

}  // namespace

void addAction(const UIButtonPtr& button, ButtonAction action) {
    addAction(button, std::move(action), UIControlEventTouchUpInside);
}

void addAction(const UIButtonPtr& button, ButtonAction action, UIControlEvents forControlEvents) {
    if (!button) return;
    auto stored = storedActionFor(button);
    stored->action = std::move(action);
    unsigned newEvents = forControlEvents & ~stored->events;
    if (newEvents == 0) return;
    stored->events |= newEvents;
    std::weak_ptr<UIButton> weakButton = button;
    button->addTarget(
        nullptr,
        [stored, weakButton](const auto&) {
            auto self = weakButton.lock();
            // A copy, so a callback that replaces itself runs to its end.
            auto action = stored->action;
            if (self && action) action(self);
        },
        static_cast<UIControlEvents>(newEvents));
}
