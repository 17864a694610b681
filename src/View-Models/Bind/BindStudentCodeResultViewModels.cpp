/*
 * Sets up the two pages a binding can end on. Each takes its message from the creation parameter
 * and gets its title and `confirmCommand` in `initialize`, so the command is null until that has
 * run. Confirming success replaces the root view model, while confirming failure dismisses the
 * page.
 */
#include "View-Models/Bind/BindStudentCodeResultViewModels.h"

#include "View-Models/HomePage/HomePageViewModel.h"

// The `params` argument has been moved into the base class, so the message is read back through
// `this->params()`.
BindStudentCodeSuccessViewModel::BindStudentCodeSuccessViewModel(Creation creation,
                                                                 KAVOViewModelServicesPtr services,
                                                                 Value params)
    : KAVOViewModel(creation, std::move(services), std::move(params)),
      successMessage(this->params().string()) {}

void BindStudentCodeSuccessViewModel::initialize() {
    KAVOViewModel::initialize();
    title.set("绑定成功");
    // Held weakly, so the command does not keep the services object alive; once that has gone,
    // confirming only completes.
    std::weak_ptr<KAVOViewModelServices> weakServices = services();
    confirmCommand = std::make_shared<Command>([weakServices](const Value&) {
        if (auto services = weakServices.lock())
            services->resetRootViewModel(create<HomePageViewModel>(services));
        return Signal<Value>::empty();
    });
}

BindStudentCodeFailedViewModel::BindStudentCodeFailedViewModel(Creation creation,
                                                               KAVOViewModelServicesPtr services,
                                                               Value params)
    : KAVOViewModel(creation, std::move(services), std::move(params)),
      failedMessage(this->params().string()) {}

void BindStudentCodeFailedViewModel::initialize() {
    KAVOViewModel::initialize();
    title.set("绑定失败");
    std::weak_ptr<KAVOViewModelServices> weakServices = services();
    confirmCommand = std::make_shared<Command>([weakServices](const Value&) {
        if (auto services = weakServices.lock()) services->dismissViewModelAnimated(true, nullptr);
        return Signal<Value>::empty();
    });
}
