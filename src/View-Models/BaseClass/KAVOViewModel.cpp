/*
 * Gives each view model its services, parameters, request models and the three item commands. The
 * commands are built after construction because their handlers need a weak pointer to the object,
 * and shared_from_this() works only once a shared pointer owns it. Each handler locks that pointer
 * and does nothing when the view model has gone.
 */
#include "View-Models/BaseClass/KAVOViewModel.h"

KAVOViewModel::KAVOViewModel(Creation, KAVOViewModelServicesPtr services, Value params)
    : services_(std::move(services)), params_(std::move(params)) {}

void KAVOViewModel::initialize() {
    std::weak_ptr<KAVOViewModel> weak = std::static_pointer_cast<KAVOViewModel>(shared_from_this());
    commentCommand = std::make_shared<Command>([weak](const Value& input) {
        if (auto self = weak.lock()) self->openDiscussion(input);
        // Completes at once without a value; the push is only queued by then.
        return Signal<Value>::empty();
    });
    collectRequestModel = std::make_shared<CollectRequestModel>();
    praiseRequestModel = std::make_shared<PraiseRequestModel>();
    collectCommand = std::make_shared<Command>([weak](const Value& input) {
        auto self = weak.lock();
        if (!self) return Signal<Value>::empty();
        auto model = input.objectAs<CollectRequestModel>();
        // Input of another type gets a default model, so method can be read below without a null
        // check.
        if (!model) model = std::make_shared<CollectRequestModel>();
        return model->method == 1 ? self->collectSignal(model) : self->cancelCollectSignal(model);
    });
    clickCommand = std::make_shared<Command>([weak](const Value& input) {
        auto self = weak.lock();
        if (!self) return Signal<Value>::empty();
        auto model = input.objectAs<PraiseRequestModel>();
        if (!model) model = std::make_shared<PraiseRequestModel>();
        return model->method == 1 ? self->clickSignal(model) : self->cancelPariseSignal(model);
    });
}
