#include "View-Models/BaseClass/KAVOViewModel.h"

KAVOViewModel::KAVOViewModel(Creation, KAVOViewModelServicesPtr services, Value params)
    : services_(std::move(services)), params_(std::move(params)) {}

void KAVOViewModel::initialize() {
    // The item actions are not wired to the services yet: each execution completes at once.
    auto completesAtOnce = [](const Value&) { return Signal<Value>::empty(); };
    commentCommand = std::make_shared<Command>(completesAtOnce);
    collectRequestModel = std::make_shared<CollectRequestModel>();
    praiseRequestModel = std::make_shared<PraiseRequestModel>();
    collectCommand = std::make_shared<Command>(completesAtOnce);
    clickCommand = std::make_shared<Command>(completesAtOnce);
}
