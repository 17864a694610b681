#include "Categories/SegmentedControlItem.h"

#include <map>
#include <memory>
#include <utility>

namespace {

// Keyed by the screen's address; the weak reference tells a living screen from a later one
// that took the address of a screen that has gone.
using Items =
    std::map<const UIViewController*, std::pair<std::weak_ptr<const Object>, UISegmentedControl::Item>>;

Items& items() {
    static Items shared;
    return shared;
}

}  // namespace

std::optional<UISegmentedControl::Item> segmentedControlItem(const UIViewController& controller) {
    auto found = items().find(&controller);
    if (found == items().end() || found->second.first.lock().get() != &controller) return std::nullopt;
    return found->second.second;
}

void setSegmentedControlItem(const UIViewController& controller, UISegmentedControl::Item item) {
    std::erase_if(items(), [](const auto& entry) { return entry.second.first.expired(); });
    items()[&controller] = {controller.weak_from_this(), std::move(item)};
}
