/*
 * Reports whether the typed feedback may be sent and delivers it to the course service. Success,
 * refusal and transport failure all end as one text followed by completion, so a subscriber has no
 * error path to handle.
 */
#include "View-Models/Feedback/FeedbackViewModel.h"

#include "Categories/Network/KAVOEngine.h"
#include "Models/CurrentAccount.h"
#include "Platform/Foundation/NSRange.h"

namespace {
constexpr char kSent[] = "反馈提交成功!";
}  // namespace

void FeedbackViewModel::initialize() {
    KAVOViewModel::initialize();
    title.set("意见反馈");
    if (!validInputSignal) {
        validInputSignal = inputString.signal().map([](const std::string& text) {
            // An emoji outside the basic plane counts as two units, so 500 of them reach the
            // limit.
            size_t length = utf16Length(text);
            return length > 0 && length <= kMaximumLength ? 1 : 0;
        });
    }
}

// User, school and text are captured at the call, so later typing does not change what a
// subscription sends.
Signal<Value> FeedbackViewModel::sendFeedBack() const {
    std::string userId = CurrentAccount::userId();
    auto account = CurrentAccount::record();
    std::string schoolId = account ? std::to_string(account->schoolId) : "0";
    std::string content = inputString.get();
    return Signal<Value>::create([userId, schoolId, content](Subscriber<Value> subscriber) {
        auto finish = [subscriber](const std::string& text) {
            subscriber.sendNext(Value(text));
            subscriber.sendCompleted();
        };
        KAVOEngine::shareManager().addFeedBackWithUser_id(
            userId, schoolId, content,
            [finish](int, int resultCode, const Value& message, const Value&) {
                finish(resultCode == 1 ? kSent : refusalText(message));
            },
            [finish](int, const HttpError& error) { finish(error.description); });
        return Disposable();
    });
}
