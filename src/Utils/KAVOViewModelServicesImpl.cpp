/*
 * Passes navigation requests on to the registered observers. Each request method wraps its
 * arguments in a lambda and gives it to notify, which calls it once for every observer still
 * alive. The lambdas capture by reference, so notify has to finish with them before it returns and
 * must not store them.
 */
#include "Utils/KAVOViewModelServicesImpl.h"

void KAVOViewModelServicesImpl::addNavigationObserver(std::weak_ptr<KAVONavigationProtocol> observer) {
    observers_.push_back(std::move(observer));
}

// Observers may add observers or navigate again while they run, so they go round a copy.
template <class Request>
void KAVOViewModelServicesImpl::notify(const Request& request) {
    // An observer added during this loop misses the current request and hears the later ones.
    auto observers = observers_;
    for (const auto& weak : observers) {
        // The locked pointer keeps the observer alive during its call. Expired entries are skipped
        // but stay in observers_.
        if (auto observer = weak.lock()) request(*observer);
    }
}

void KAVOViewModelServicesImpl::pushViewModel(const KAVOViewModelPtr& viewModel, bool animated) {
    notify([&](KAVONavigationProtocol& observer) { observer.pushViewModel(viewModel, animated); });
}

void KAVOViewModelServicesImpl::popViewModelAnimated(bool animated) {
    notify([&](KAVONavigationProtocol& observer) { observer.popViewModelAnimated(animated); });
}

void KAVOViewModelServicesImpl::popToRootViewModelAnimated(bool animated) {
    notify([&](KAVONavigationProtocol& observer) { observer.popToRootViewModelAnimated(animated); });
}

void KAVOViewModelServicesImpl::presentViewModel(const KAVOViewModelPtr& viewModel, bool animated,
                                                 std::function<void()> completion) {
    notify([&](KAVONavigationProtocol& observer) {
        // Passed without a move, so that a second observer still gets an intact completion.
        observer.presentViewModel(viewModel, animated, completion);
    });
}

void KAVOViewModelServicesImpl::dismissViewModelAnimated(bool animated, std::function<void()> completion) {
    notify(
        [&](KAVONavigationProtocol& observer) { observer.dismissViewModelAnimated(animated, completion); });
}

void KAVOViewModelServicesImpl::resetRootViewModel(const KAVOViewModelPtr& viewModel) {
    notify([&](KAVONavigationProtocol& observer) { observer.resetRootViewModel(viewModel); });
}
