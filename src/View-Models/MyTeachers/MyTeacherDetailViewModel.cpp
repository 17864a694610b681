/*
 * Loads one teacher's classes with two chained requests and shows one of the two lists.
 * requestData() stores each reply in its own list, and only setting `isInClass` moves a list into
 * `currentDataSource`, through the binding made in initialize(). The lists must therefore be
 * filled before the flag is set. Callbacks hold the view model weakly, so a pending request
 * doesn't keep it alive.
 */
#include "View-Models/MyTeachers/MyTeacherDetailViewModel.h"

#include "Categories/Network/KAVOEngine.h"
#include "Utils/KAVOHudUtils.h"
#include "View-Models/BaseClass/ReplyTexts.h"

namespace {

constexpr const char* kInClass = "0";
constexpr const char* kNotStarted = "2";

}  // namespace

MyTeacherDetailViewModel::MyTeacherDetailViewModel(Creation creation, KAVOViewModelServicesPtr services,
                                                   Value params)
    : KAVOViewModel(creation, std::move(services), std::move(params)) {
    // Read through this->params() because the constructor's own `params` has already been moved
    // into the base class.
    myTeacher = this->params()["teacher"].objectAs<MyTeacher>();
    flag = this->params()["flag"].integer();
}

void MyTeacherDetailViewModel::initialize() {
    KAVOViewModel::initialize();
    title.set("详细信息");
    currentDataSource.set(std::vector<std::shared_ptr<MyClassForTeacher>>{});
    std::weak_ptr<MyTeacherDetailViewModel> weak =
        std::static_pointer_cast<MyTeacherDetailViewModel>(shared_from_this());
    // The mapping reads the lists at the moment the flag is set, so assigning a list alone changes
    // nothing on screen.
    currentDataSource.bind(isInClass.signal().map([weak](const bool& inClass) {
        auto self = weak.lock();
        if (!self) return Classes();
        return inClass ? self->inClassDataSource : self->noClassDataSource;
    }));
    requestDataCommand = std::make_shared<Command>([weak](const Value&) {
        auto self = weak.lock();
        if (!self) return Signal<Value>::empty();
        // Ends a running execution when the view model's lifetime ends, even if the reply is still
        // outstanding.
        return self->requestData().takeUntil(self->lifetime.ended());
    });
}

Signal<Value> MyTeacherDetailViewModel::requestData() {
    std::weak_ptr<MyTeacherDetailViewModel> weak =
        std::static_pointer_cast<MyTeacherDetailViewModel>(shared_from_this());
    return Signal<Value>::create([weak](Subscriber<Value> subscriber) {
        auto self = weak.lock();
        // Without a teacher there is nothing to ask for, but the signal still completes so that
        // the command doesn't stay executing.
        if (!self || !self->myTeacher) {
            subscriber.sendCompleted();
            return Disposable();
        }
        const MyTeacher& teacher = *self->myTeacher;
        std::string schoolId = teacher.schoolId ? std::to_string(*teacher.schoolId) : "";
        auto refused = [subscriber](const Value& message) {
            KAVOHudUtils::shareInstance().toggleMessage(refusalText(message));
            subscriber.sendCompleted();
        };
        // Unlike `refused`, which is reached only after a successful lock, this handler can run
        // once the page is gone, so it checks before showing a message.
        auto failed = [weak, subscriber](int, const HttpError&) {
            if (weak.lock()) KAVOHudUtils::shareInstance().toggleMessage(ReplyTexts::kConnectionFailed);
            subscriber.sendCompleted();
        };
        // The second request starts inside the first one's success callback. A refusal or
        // connection failure in the first ends the load with both lists untouched; one in the
        // second leaves the new classes under way stored and the old not-started list in place.
        // The code and school id are captured as copies because `teacher` refers into an object
        // that may be gone by then.
        KAVOEngine::shareManager().gainClassListFilterByTeacherCode(
            teacher.code, kInClass, schoolId,
            [weak, subscriber, refused, failed, code = teacher.code, schoolId](
                int, int resultCode, const Value& message, const Value& payload) {
                auto self = weak.lock();
                if (!self) return subscriber.sendCompleted();
                if (resultCode != 1) return refused(message);
                self->inClassDataSource = JsonModel::modelsOfClass<MyClassForTeacher>(payload);
                KAVOEngine::shareManager().gainClassListFilterByTeacherCode(
                    code, kNotStarted, schoolId,
                    [weak, subscriber, refused](int, int resultCode, const Value& message,
                                                const Value& payload) {
                        auto self = weak.lock();
                        if (!self) return subscriber.sendCompleted();
                        if (resultCode != 1) return refused(message);
                        self->noClassDataSource = JsonModel::modelsOfClass<MyClassForTeacher>(payload);
                        // Comes last, when both lists are new: it selects the not-started tab and
                        // makes the binding publish its list.
                        self->isInClass.set(false);
                        subscriber.sendCompleted();
                    },
                    failed);
            },
            failed);
        return Disposable();
    });
}
