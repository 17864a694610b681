/*
 * Gates and runs the binding form that can also be left for the home screen. Non-empty code and
 * name enable bindCommand, which subscribes to the signal of bindStudentCode(); the request starts
 * on subscription and its outcome goes to StudentCodeBinding before the signal completes. The
 * signal captures copied values and the services rather than the view model, so a request under
 * way does not depend on the form staying alive.
 */
#include "View-Models/Bind/LeadBindViewModel.h"

#include <tuple>

#include "Categories/Network/KAVOEngine.h"
#include "Models/CurrentAccount.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Reactive/CombineLatest.h"
#include "View-Models/Bind/StudentCodeBinding.h"
#include "View-Models/HomePage/HomePageViewModel.h"

namespace {
constexpr char kBindConnectionFailed[] = "网络连接失败！";
}  // namespace

void LeadBindViewModel::initialize() {
    KAVOViewModel::initialize();
    title.set("绑定学员号");
    if (!studentCodeSignal)
        studentCodeSignal = studentCode.signal().map([](const std::string& text) { return !text.empty(); });
    if (!studentNameSignal)
        studentNameSignal = studentName.signal().map([](const std::string& text) { return !text.empty(); });
    // Both flags must be true: a name without a code gives (false, true) and leaves the command
    // disabled.
    validBindSignal =
        combineLatest(studentCodeSignal, studentNameSignal).map([](const std::tuple<bool, bool>& valid) {
            return std::get<0>(valid) && std::get<1>(valid);
        });
    std::weak_ptr<LeadBindViewModel> weak = std::static_pointer_cast<LeadBindViewModel>(shared_from_this());
    bindCommand = std::make_shared<Command>(validBindSignal, [weak](const Value&) {
        auto self = weak.lock();
        // If the view model has gone, the empty signal lets the execution complete at once.
        return self ? self->bindStudentCode() : Signal<Value>::empty();
    });
}

Signal<Value> LeadBindViewModel::bindStudentCode() const {
    auto row = CurrentAccount::record();
    auto bound = StudentCodeBinding::accountOf(row.get());
    // Read when the method is called, not on subscription, so later edits do not reach this
    // request or the row written from it.
    std::string code = studentCode.get();
    std::string name = studentName.get();
    auto services = this->services();
    return Signal<Value>::create([services, bound, code, name](Subscriber<Value> subscriber) {
        KAVOEngine::shareManager().bindStudentCodeByStudentName(
            name, code, bound.userId, bound.email,
            [services, bound, code, name, subscriber](int, int resultCode, const Value& message,
                                                      const Value&) {
                if (resultCode == 1) {
                    StudentCodeBinding::succeeded(services, bound.userId, code, name);
                } else {
                    StudentCodeBinding::failed(services, refusalText(message));
                }
                // Sent after either result page has been asked for; without it the command would
                // stay executing. The error callback does the same.
                subscriber.sendCompleted();
            },
            [services, subscriber](int, const HttpError&) {
                StudentCodeBinding::failed(services, kBindConnectionFailed);
                subscriber.sendCompleted();
            });
        // Nothing is attached to the Disposable, so dropping the subscription does not cancel the
        // request.
        return Disposable();
    });
}

void LeadBindViewModel::leave() const {
    auto services = this->services();
    auto home = create<HomePageViewModel>(services);
    // The block owns the services and the new home model, so it needs nothing from this object
    // when it runs.
    dispatchMain([services, home] { services->resetRootViewModel(home); });
}
