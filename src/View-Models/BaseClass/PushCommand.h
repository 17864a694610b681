#pragma once

#include <functional>
#include <memory>

#include "View-Models/BaseClass/KAVOViewModel.h"

// A command that asks the services object to push a new view model of class T (made with no
// parameters), animated, after `prepare` has set it up; it finishes at once.
template <class T>
std::shared_ptr<Command> pushCommand(const KAVOViewModelServicesPtr& services,
                                     std::function<void(T&)> prepare = nullptr) {
    std::weak_ptr<KAVOViewModelServices> weakServices = services;
    return std::make_shared<Command>([weakServices, prepare](const Value&) {
        if (auto services = weakServices.lock()) {
            auto viewModel = create<T>(services);
            if (prepare) prepare(*viewModel);
            services->pushViewModel(viewModel, true);
        }
        return Signal<Value>::empty();
    });
}
