/*
 * Loads the members of a class group and arranges them in titled sections. requestDataCommand runs
 * requestData(), which stores a good payload in dataDict; the subscription made in initialize()
 * turns that payload into sections and publishes them through dataSource. Failures go to
 * loadFailed() and a toast, and leave dataDict as it was.
 */
#include "View-Models/Chat/ChatRemindViewModel.h"

#include "Categories/Network/KAVOEngine.h"
#include "Models/Chat/CarryingStatusUserInfo.h"
#include "Models/CurrentAccount.h"
#include "Utils/KAVOHudUtils.h"
#include "View-Models/BaseClass/ReplyTexts.h"

ChatRemindViewModel::ChatRemindViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params)
    : KAVOTableViewModel(creation, std::move(services), std::move(params)) {
    classCode = this->params().string();
}

void ChatRemindViewModel::initialize() {
    KAVOTableViewModel::initialize();
    title.set("选择提醒人");
    std::weak_ptr<ChatRemindViewModel> weak =
        std::static_pointer_cast<ChatRemindViewModel>(shared_from_this());
    requestDataCommand = std::make_shared<Command>([weak](const Value&) {
        auto self = weak.lock();
        return self ? self->requestData() : Signal<Value>::empty();
    });
    // A payload equal to the last one does not rebuild the sections, and a null one is passed
    // over, so an unset dataDict never produces any.
    dataDict.signal().distinctUntilChanged().subscribeNext([weak](const Value& payload) {
        auto self = weak.lock();
        if (!self || payload.isNull()) return;
        // Built before dataSource is set, because the call also refills titleIndexs; observers of
        // dataSource then find titles that match the new sections.
        auto sections = self->dataSourceWithData(payload);
        self->dataSource.set(std::move(sections));
    });
}

Signal<Value> ChatRemindViewModel::requestData() {
    std::weak_ptr<ChatRemindViewModel> weak =
        std::static_pointer_cast<ChatRemindViewModel>(shared_from_this());
    auto account = CurrentAccount::record();
    // Without an account row the school id goes out as empty text.
    std::string schoolId = account ? std::to_string(account->schoolId) : "";
    std::string code = classCode;
    return Signal<Value>::create([weak, schoolId, code](Subscriber<Value> subscriber) {
        KAVOEngine::shareManager().getCrowdMemberWithClassCode(
            code, schoolId,
            [weak, subscriber](int, ResultCode resultCode, const Value& message, const Value& payload) {
                auto self = weak.lock();
                if (self && resultCode == 1) {
                    self->dataDict.set(payload);
                } else if (self) {
                    self->loadFailed();
                    KAVOHudUtils::shareInstance().toggleMessage(refusalText(message));
                }
                // Sent on refusals and with the view model gone too, so the command does not stay
                // executing.
                subscriber.sendCompleted();
            },
            [weak, subscriber](int, const HttpError&) {
                if (auto self = weak.lock()) self->loadFailed();
                // Shown even when the view model has gone, unlike the refusal text above, which
                // needs it alive.
                KAVOHudUtils::shareInstance().toggleMessage(ReplyTexts::kNoAnswer);
                subscriber.sendCompleted();
            });
        return Disposable();
    });
}

KAVOSections ChatRemindViewModel::dataSourceWithData(const Value& payload) {
    std::string ownId = CurrentAccount::userId();
    Value::Array teachers, bound, unbound;
    for (const Value& entry : payload["teacherList"].array()) {
        // Members are matched by user id, so the signed-in user is left out whether listed as
        // teacher or student.
        if (entry["userId"].string() != ownId)
            teachers.push_back(Value(CarryingStatusUserInfo::teacherFrom(entry)));
    }
    for (const Value& entry : payload["studentList"].array()) {
        if (entry["userId"].string() == ownId) continue;
        auto student = CarryingStatusUserInfo::studentFrom(entry);
        (student->userBoundStatus ? unbound : bound).push_back(Value(student));
    }
    KAVOSections sections;
    // Cleared and refilled together with the sections, so title i belongs to section i. With
    // teachers and only one of the student groups present, there are two titles and two sections.
    titleIndexs.clear();
    // The pairs hold pointers because an initializer list's elements are const; through them the
    // rows can be moved out instead of copied.
    for (auto& [title, rows] :
         {std::pair{"教师", &teachers}, {"绑定学员", &bound}, {"未绑定学员", &unbound}}) {
        if (rows->empty()) continue;
        titleIndexs.push_back(title);
        sections.push_back(std::move(*rows));
    }
    return sections;
}
