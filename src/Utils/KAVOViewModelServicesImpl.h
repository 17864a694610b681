#pragma once

#include <memory>
#include <vector>

#include "View-Models/BaseClass/KAVOViewModelServices.h"

// The one services object of the process. Its navigation requests do nothing themselves: each
// is handed, with its arguments, to every observer before the call returns (the navigation
// stack is the one observer). Main thread only.
class KAVOViewModelServicesImpl final : public KAVOViewModelServices {
public:
    // Observers are held weakly and hear the requests in the order they were added.
    void addNavigationObserver(std::weak_ptr<KAVONavigationProtocol> observer);

    void pushViewModel(const KAVOViewModelPtr& viewModel, bool animated) override;
    void popViewModelAnimated(bool animated) override;
    void popToRootViewModelAnimated(bool animated) override;
    void presentViewModel(const KAVOViewModelPtr& viewModel, bool animated,
                          std::function<void()> completion) override;
    void dismissViewModelAnimated(bool animated, std::function<void()> completion) override;
    void resetRootViewModel(const KAVOViewModelPtr& viewModel) override;

    std::string className() const override { return "KAVOViewModelServicesImpl"; }

private:
    template <class Request>
    void notify(const Request& request);

    std::vector<std::weak_ptr<KAVONavigationProtocol>> observers_;
};
