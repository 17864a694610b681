/*
 * Gates a student code form and sends its binding. The two text properties feed non-empty flags,
 * both flags together enable bindCommand, and that command calls bind(), whose answer goes to
 * StudentCodeBinding. An accepted answer also fires welcomeCommand. Commands and callbacks hold
 * the view model weakly but the services strongly, so a result page can still be presented after
 * the form has gone.
 */
#include "View-Models/Bind/BindStudentCodeViewModel.h"

#include <tuple>

#include "Categories/Network/KAVOEngine.h"
#include "Models/CurrentAccount.h"
#include "Models/SessionKeychain.h"
#include "Platform/Reactive/CombineLatest.h"
#include "View-Models/Bind/StudentCodeBinding.h"

namespace {
constexpr char kTransportFailed[] = "网络请求失败！";
}  // namespace

void BindStudentCodeViewModel::initialize() {
    KAVOViewModel::initialize();
    title.set("绑定学员号");
    // A signal that is already set is kept; only a missing one is derived from the text.
    if (!studentCodeSignal)
        studentCodeSignal = studentCode.signal().map([](const std::string& text) { return !text.empty(); });
    if (!idNumberSignal)
        idNumberSignal = idNumber.signal().map([](const std::string& text) { return !text.empty(); });
    // A code of "A1" with an empty name gives (true, false), so the command stays disabled.
    validBindSignal =
        combineLatest(studentCodeSignal, idNumberSignal).map([](const std::tuple<bool, bool>& valid) {
            return std::get<0>(valid) && std::get<1>(valid);
        });

    // The commands are members of this object, so capturing it strongly in their blocks would form
    // a cycle that never frees it.
    std::weak_ptr<BindStudentCodeViewModel> weak =
        std::static_pointer_cast<BindStudentCodeViewModel>(shared_from_this());
    bindCommand = std::make_shared<Command>(validBindSignal, [weak](const Value&) {
        if (auto self = weak.lock()) self->bind();
        return Signal<Value>::empty();
    });
    welcomeCommand = std::make_shared<Command>([weak](const Value&) {
        auto self = weak.lock();
        // takeUntil ends the subscription with the view model. The request itself runs on, as
        // sendWelcomeMsg returns an empty Disposable.
        if (self) self->sendWelcomeMsg().takeUntil(self->lifetime.ended()).subscribe({});
        return Signal<Value>::empty();
    });
}

Signal<Value> BindStudentCodeViewModel::sendWelcomeMsg() const {
    return Signal<Value>::create([](Subscriber<Value> subscriber) {
        KAVOEngine::shareManager().sendWelcomeMsgWithUserId(
            SessionKeychain::userId(),
            [subscriber](int, int, const Value&, const Value&) { subscriber.sendCompleted(); },
            [subscriber](int, const HttpError&) { subscriber.sendCompleted(); });
        return Disposable();
    });
}

void BindStudentCodeViewModel::bind() {
    std::weak_ptr<BindStudentCodeViewModel> weak =
        std::static_pointer_cast<BindStudentCodeViewModel>(shared_from_this());
    auto services = this->services();
    auto bound = StudentCodeBinding::accountOf(CurrentAccount::record().get());
    // Copied before sending, so a success records the texts that were sent even if the fields
    // change meanwhile.
    std::string code = studentCode.get();
    std::string name = idNumber.get();
    // The name goes before the code. Both are strings, so a swap would still compile.
    KAVOEngine::shareManager().bindStudentCodeByStudentName(
        name, code, bound.userId, bound.email,
        [weak, services, bound, code, name](int, int resultCode, const Value& message, const Value&) {
            if (resultCode != 1) {
                StudentCodeBinding::failed(services, refusalText(message));
                return;
            }
            // Comes before succeeded(), which pops the form. Without a live view model the welcome
            // is skipped, but the save and the success page go ahead.
            if (auto self = weak.lock()) self->welcomeCommand->execute();
            StudentCodeBinding::succeeded(services, bound.userId, code, name);
        },
        [services](int, const HttpError&) { StudentCodeBinding::failed(services, kTransportFailed); });
}
