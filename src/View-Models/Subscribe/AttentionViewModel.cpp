/*
 * Sends one follow or unfollow request and passes the service's result code on as a value. The
 * command unpacks its input model and runs the request until the view model goes away; a failed
 * call arrives as 0, so subscribers judge the outcome by the number and not by an error.
 */
#include "View-Models/Subscribe/AttentionViewModel.h"

#include "Categories/Network/KAVOEngine.h"
#include "Models/SessionKeychain.h"
#include "Utils/KAVOCacheManage.h"

void AttentionViewModel::initialize() {
    KAVOViewModel::initialize();
    requestModel = std::make_shared<AttentionRequestModel>();
    std::weak_ptr<AttentionViewModel> weak = std::static_pointer_cast<AttentionViewModel>(shared_from_this());
    attentionCommand = std::make_shared<Command>([weak](const Value& input) {
        auto self = weak.lock();
        auto model = input.objectAs<AttentionRequestModel>();
        // Input that is no AttentionRequestModel ends at once, without a value or a request.
        if (!self || !model) return Signal<Value>::empty();
        return self->sendSubscribeAccountsWithSubscribeID(model->subscribeID, model->attentionNum.value_or(0))
            .takeUntil(self->lifetime.ended());
    });
}

Signal<Value> AttentionViewModel::sendSubscribeAccountsWithSubscribeID(
    const std::optional<std::string>& subscribeID, int attention) {
    return Signal<Value>::create([subscribeID, attention](Subscriber<Value> subscriber) {
        KAVOEngine::shareManager().attentionWithUserID(
            SessionKeychain::userId(), subscribeID, attention,
            [subscriber](int, int resultCode, const Value&, const Value&) {
                // Cleared before the code is sent, so a subscriber that reloads on success does
                // not read the old lists.
                if (resultCode == 1) KAVOCacheManage::sharedInstance().clearCache();
                subscriber.sendNext(Value(resultCode));
                subscriber.sendCompleted();
            },
            [subscriber](int, const HttpError&) {
                subscriber.sendNext(Value(0));
                subscriber.sendCompleted();
            });
        return Disposable();
    });
}
