#include "Platform/UIKit/SwitchToggle.h"

#include <vector>

#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UISwitch.h"

namespace ScreenInspector {
namespace {

std::vector<std::shared_ptr<UISwitch>> visibleSwitchesIn(const std::shared_ptr<UIView>& container) {
    std::vector<std::shared_ptr<UISwitch>> found;
    container->forEachVisibleView([&](const std::shared_ptr<UIView>& view) {
        if (auto toggle = std::dynamic_pointer_cast<UISwitch>(view)) found.push_back(toggle);
        return true;
    });
    return found;
}

// The switch that goes with `view`: the view itself, else the one switch of the nearest
// ancestor holding any; none when that ancestor holds several, as no one could tell which.
std::shared_ptr<UISwitch> switchBeside(const std::shared_ptr<UIView>& view) {
    for (auto container = view; container; container = container->superview()) {
        auto switches = visibleSwitchesIn(container);
        if (switches.size() == 1) return switches.front();
        if (!switches.empty()) return nullptr;
    }
    return nullptr;
}

}  // namespace

bool toggleSwitch(const std::string& text) {
    for (const auto& view : findViewsWithText(text)) {
        if (auto toggle = switchBeside(view); toggle && tap(toggle)) return true;
    }
    return false;
}

}  // namespace ScreenInspector
