#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/UIViewController.h"
#include "View-Models/BaseClass/KAVOViewModel.h"

// Pairs each view-model class with the screen class that shows it and makes a new screen for a
// view model. The pairs live in one table (KAVORouterTable.cpp); a feature adds its row there.
// A second table there names the screens that can be made by class name alone.
class KAVORouter {
public:
    // One row of the table: a screen class made from a view model of exactly the row's class.
    struct Route {
        std::string viewModelClass;
        std::string screenClass;
        // Null when the view model is not of exactly the row's class.
        std::function<std::shared_ptr<UIViewController>(const KAVOViewModelPtr& viewModel)> makeScreen;
    };

    // One screen class made with plain initialisation, for screens pushed by class name.
    struct PlainScreen {
        std::string screenClass;
        std::function<std::shared_ptr<UIViewController>()> makeScreen;
    };

    static KAVORouter& sharedInstance();

    // View-model class name to screen class name, made anew on each call.
    std::map<std::string, std::string> viewModelViewMappings() const;

    // A new screen for the view model, chosen by the view model's exact class. A class without a
    // row of its own is a programming error: it is logged and gives no screen.
    std::shared_ptr<UIViewController> viewControllerForViewModel(const KAVOViewModelPtr& viewModel) const;

    // A new screen of the named class made with plain initialisation. A name without a row in the
    // plain-screen table is logged and gives no screen.
    std::shared_ptr<UIViewController> viewControllerNamed(const std::string& screenClass) const;

private:
    KAVORouter() = default;

    static const std::vector<Route>& routes();
    static const std::vector<PlainScreen>& plainScreens();
};
