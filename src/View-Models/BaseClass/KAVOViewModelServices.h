#pragma once

#include <functional>
#include <memory>

#include "Platform/Foundation/Object.h"

class KAVOViewModel;
using KAVOViewModelPtr = std::shared_ptr<KAVOViewModel>;

// The navigation a view model may ask for. It names only view models; which screen shows each
// one, and how, is the navigation stack's business.
class KAVONavigationProtocol {
public:
    virtual ~KAVONavigationProtocol() = default;

    virtual void pushViewModel(const KAVOViewModelPtr& viewModel, bool animated) = 0;
    virtual void popViewModelAnimated(bool animated) = 0;
    virtual void popToRootViewModelAnimated(bool animated) = 0;
    // Shows the view model's screen modally inside a navigation controller of its own.
    virtual void presentViewModel(const KAVOViewModelPtr& viewModel, bool animated,
                                  std::function<void()> completion) = 0;
    virtual void dismissViewModelAnimated(bool animated, std::function<void()> completion) = 0;
    // Replaces everything on screen with the view model's screen in a new navigation controller.
    virtual void resetRootViewModel(const KAVOViewModelPtr& viewModel) = 0;
};

// What every view model is handed at creation: one object per process, through which it navigates.
class KAVOViewModelServices : public Object, public KAVONavigationProtocol {};

using KAVOViewModelServicesPtr = std::shared_ptr<KAVOViewModelServices>;
