#include "Platform/UIKit/SwitchToggle.h"

#include <vector>

#include "Platform/Foundation/ControlCharacters.h"
#include "Platform/UIKit/ListActions.h"
#include "Platform/UIKit/ScreenInspector.h"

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

bool flip(const std::shared_ptr<UIView>& view) {
    auto toggle = switchBeside(view);
    return toggle && tap(toggle);
}

}  // namespace

std::shared_ptr<UISwitch> switchToggled(const std::string& text, const std::string& row) {
    for (const auto& view : findViewsWithText(text)) {
        if (!liesInRow(*view, row)) continue;
        if (auto toggle = switchBeside(view); toggle && isReachable(toggle)) return toggle;
    }
    return nullptr;
}

std::string toggleShowing(const std::string& text, const std::string& row) {
    std::string refusal = "no switch beside " + quotedForMessage(text) + " takes a tap";
    if (SystemAlert::topAlert()) return refusal;
    for (const auto& view : findViewsWithText(text)) {
        if (liesInRow(*view, row) && flip(view)) return "";
    }
    // A row out of view is scrolled to, as a person scrolls to it.
    bool outOfReach = false;
    for (const auto& view : findOutOfView(text)) {
        if (!liesInRow(*view, row)) continue;
        if (!scrollIntoView(view)) {
            outOfReach = true;
        } else if (flip(view)) {
            return "";
        }
    }
    if (row.empty() && !frontTableCovered() && scrollToRowShowing(text)) {
        for (const auto& view : findViewsWithText(text)) {
            if (flip(view)) return "";
        }
    }
    return outOfReach ? quotedForMessage(text) + " is out of view, and no scrolling brings it into view"
                      : refusal;
}

bool toggleSwitch(const std::string& text) {
    return toggleShowing(text).empty();
}

}  // namespace ScreenInspector
