/*
 * Looks up screens in the two tables and calls the maker stored in the matching row. View models
 * are matched by the text of `className()`, plain screens by their class name, and both searches
 * run from the top of the table.
 */
#include "Utils/KAVORouter.h"

#include <algorithm>

#include "Platform/Foundation/Log.h"

KAVORouter& KAVORouter::sharedInstance() {
    static KAVORouter router;
    return router;
}

std::map<std::string, std::string> KAVORouter::viewModelViewMappings() const {
    std::map<std::string, std::string> mappings;
    // If a view-model class had two rows, the later would win here, whereas
    // `viewControllerForViewModel` uses the first.
    for (const auto& route : routes()) mappings[route.viewModelClass] = route.screenClass;
    return mappings;
}

std::shared_ptr<UIViewController> KAVORouter::viewControllerForViewModel(
    const KAVOViewModelPtr& viewModel) const {
    // A null view model gives no screen and, unlike a missing row, no log line.
    if (!viewModel) return nullptr;
    std::string viewModelClass = viewModel->className();
    const auto& table = routes();
    auto route = std::find_if(table.begin(), table.end(),
                              [&](const Route& row) { return row.viewModelClass == viewModelClass; });
    std::shared_ptr<UIViewController> screen;
    if (route != table.end()) screen = route->makeScreen(viewModel);
    // Reached with null both when no row matches and when the row's maker refuses the object's
    // type.
    if (!screen) {
        logLine(
            "Invalid parameter not satisfying: a screen class adopting KAVOViewProtocol is registered for " +
            viewModelClass);
    }
    return screen;
}

std::shared_ptr<UIViewController> KAVORouter::viewControllerNamed(const std::string& screenClass) const {
    const auto& table = plainScreens();
    auto row = std::find_if(table.begin(), table.end(),
                            [&](const PlainScreen& plain) { return plain.screenClass == screenClass; });
    if (row != table.end()) return row->makeScreen();
    logLine("Invalid parameter not satisfying: a screen class made with plain initialisation is named " +
            screenClass);
    return nullptr;
}
