#include "View-Models/MyClass/MyClassDetailViewModel.h"

#include "Categories/Network/KAVOEngine.h"
#include "Models/Records/AccountRecord.h"
#include "Models/SessionKeychain.h"
#include "Platform/Foundation/Log.h"
#include "Utils/KAVOHudUtils.h"
#include "Utils/PageIndex.h"
#include "View-Models/MyClass/MyClassDetailClassCodes.h"

namespace {

constexpr const char* kFirstPeople = "5";

AccountRecord::Ptr signedInAccount() {
    return AccountRecord::findFirstByAttribute("userId", SessionKeychain::userId().value_or(""));
}

}  // namespace

void MyClassDetailViewModel::initialize() {
    KAVOTableViewModel::initialize();
    getClassCodes();
    requestModel = std::make_shared<MyClassDetailRequestModel>();
    requestModel->filename = "";
    requestModel->pageindex = "1";
    auto weak = weakSelf();
    requestDataCommand = std::make_shared<Command>([weak](const Value& input) {
        auto self = weak.lock();
        if (!self) return Signal<Value>::empty();
        auto model = input.objectAs<MyClassDetailRequestModel>();
        return self->loadDataWithPage(model ? model : self->requestModel).takeUntil(self->lifetime.ended());
    });
    requestPullDataCommand = commandFor(&MyClassDetailViewModel::loadPullData);
    requestTeacherDataCommand = commandFor(&MyClassDetailViewModel::loadTeacherForpage);
    requestClassmatesDataCommand = commandFor(&MyClassDetailViewModel::loadClassmatesForpage);
    dataSource.bind(dataLists.signal().map(&MyClassDetailViewModel::dataSourceWithdatas));
}

void MyClassDetailViewModel::setTeacherList(Value list) {
    teacherList = std::move(list);
    teachers = JsonModel::modelsOfClass<MyTeacher>(teacherList);
}

void MyClassDetailViewModel::setClassmatesList(Value list) {
    classmatesList = std::move(list);
    classmates = MyClassmate::listFromJson(classmatesList).value_or(std::vector<MyClassmate>{});
}

std::shared_ptr<Command> MyClassDetailViewModel::commandFor(Signal<Value> (MyClassDetailViewModel::*load)()) {
    auto weak = weakSelf();
    return std::make_shared<Command>([weak, load](const Value&) {
        auto self = weak.lock();
        if (!self) return Signal<Value>::empty();
        return ((*self).*load)().takeUntil(self->lifetime.ended());
    });
}

void MyClassDetailViewModel::fillFromClass(const MyClassModel& schoolClass) {
    title.set(schoolClass.name.value_or(""));
    classCode = schoolClass.code.value_or("");
    name = schoolClass.name.value_or("");
    printAddress = schoolClass.printAddress.value_or("");
    printTime = schoolClass.printTime.value_or("");
    beginTime = schoolClass.beginDate.value_or("");
    endTime = schoolClass.endDate.value_or("");
    capacity = schoolClass.capacity.value_or("");
    hasOutLessonCount = schoolClass.hasOutLessonCount.value_or(0);
    totalLessonCount = schoolClass.totalLessonCount.value_or(0);
    classNameOfClass = name;
}

void MyClassDetailViewModel::getClassCodes() {
    auto weak = weakSelf();
    requestClassCodes(weak, [weak](const std::string& code) {
        if (auto self = weak.lock()) self->classNo.push_back(code);
    });
}

void MyClassDetailViewModel::reducePageIndex() {
    ::reducePageIndex(requestModel->pageindex);
}

std::optional<KAVOSections> MyClassDetailViewModel::dataSourceWithdatas(const Value& datas) {
    if (datas.isNull()) return std::nullopt;
    KAVOSections sections;
    for (const auto& material : JsonModel::modelsOfClass<MyClassDetailModel>(datas))
        sections.push_back({Value(material)});
    return sections;
}

Signal<Value> MyClassDetailViewModel::loadDataWithPage(std::shared_ptr<MyClassDetailRequestModel> model) {
    auto weak = weakSelf();
    return Signal<Value>::create([weak, model](Subscriber<Value> subscriber) {
        auto self = weak.lock();
        auto account = signedInAccount();
        if (!self || !account) {
            subscriber.sendCompleted();
            return Disposable();
        }
        KAVOEngine::shareManager().gainMyClassDataWithStudentCode(
            account->code, std::to_string(account->schoolId), self->classCode, SessionKeychain::userId(), "0",
            model->filename.value_or(""), model->pageindex, "10", "", "1", "2",
            [weak, model, subscriber](int, int resultCode, const Value& message, int, const Value& payload) {
                auto self = weak.lock();
                if (!self) {
                    subscriber.sendCompleted();
                    return;
                }
                self->haveNoMoreDataTip.set(0);
                if (resultCode != 1) {
                    ::reducePageIndex(model->pageindex);
                    KAVOHudUtils::shareInstance().toggleMessage(message.string());
                    subscriber.sendCompleted();
                    return;
                }
                bool firstPage = pageNumber(model->pageindex) == 1;
                Value shown = self->dataLists.get().isArray() ? self->dataLists.get() : Value(Value::Array{});
                if (!payload.isArray() || payload.count() == 0) {
                    KAVOHudUtils::shareInstance().toggleMessage(firstPage ? "没有内容" : "没有更多内容");
                    self->haveNoMoreDataTip.set(1);
                    self->responses = firstPage ? Value(Value::Array{}) : shown;
                    if (firstPage) self->dataLists.set(Value::Array{});
                    subscriber.sendCompleted();
                    return;
                }
                Value rows = firstPage ? Value(Value::Array{}) : shown;
                for (const Value& row : payload.array()) rows.append(row);
                self->responses = rows;
                self->lookups->lookUp(rows, subscriber, [weak] {
                    if (auto self = weak.lock()) self->dataLists.set(self->responses);
                });
            },
            [model, subscriber](int, const HttpError&) {
                ::reducePageIndex(model->pageindex);
                subscriber.sendNext("请求失败");
                subscriber.sendCompleted();
            });
        return Disposable();
    });
}

Signal<Value> MyClassDetailViewModel::loadPullData() {
    auto weak = weakSelf();
    return Signal<Value>::create([weak](Subscriber<Value> subscriber) {
        auto self = weak.lock();
        auto account = signedInAccount();
        if (!self || !account) {
            subscriber.sendCompleted();
            return Disposable();
        }
        KAVOEngine::shareManager().GetClassStatisticsEntityByStudentWithStudentCode(
            account->code, std::to_string(account->schoolId), self->classCode,
            [weak, subscriber](int, int resultCode, const Value&, int, const Value& payload) {
                auto self = weak.lock();
                if (self && resultCode == 1) {
                    if (auto statistics = JsonModel::modelOfClass<MyClassDownModel>(payload))
                        self->myClassDownModel = statistics;
                }
                subscriber.sendNext("请求成功");
                subscriber.sendCompleted();
            },
            [subscriber](int, const HttpError&) {
                subscriber.sendNext("请求失败");
                subscriber.sendCompleted();
            });
        return Disposable();
    });
}

namespace {

using PeopleCall = KAVOEngine::Task (KAVOEngine::*)(const OptionalText&, const std::string&,
                                                    const OptionalText&, const OptionalText&,
                                                    KAVOEngine::ItemSuccess, KAVOEngine::Failure);

// The first people of the class through `call`, kept by `keep`; failures keep what was there.
Signal<Value> firstPeople(std::weak_ptr<MyClassDetailViewModel> weak, PeopleCall call,
                          void (MyClassDetailViewModel::*keep)(Value)) {
    return Signal<Value>::create([weak, call, keep](Subscriber<Value> subscriber) {
        auto self = weak.lock();
        auto account = signedInAccount();
        if (!self || !account) {
            subscriber.sendCompleted();
            return Disposable();
        }
        (KAVOEngine::shareManager().*call)(
            account->code, self->classCode, "1", kFirstPeople,
            [weak, subscriber, keep](int, int resultCode, const Value&, const Value& payload) {
                auto self = weak.lock();
                if (self && resultCode == 1) ((*self).*keep)(payload);
                subscriber.sendNext("请求成功");
                subscriber.sendCompleted();
            },
            [subscriber](int, const HttpError&) {
                subscriber.sendNext("请求失败");
                subscriber.sendCompleted();
            });
        return Disposable();
    });
}

}  // namespace

Signal<Value> MyClassDetailViewModel::loadTeacherForpage() {
    return firstPeople(weakSelf(), &KAVOEngine::gainMyTeacherListForpage,
                       &MyClassDetailViewModel::setTeacherList);
}

Signal<Value> MyClassDetailViewModel::loadClassmatesForpage() {
    return firstPeople(weakSelf(), &KAVOEngine::gainMyClassmateListForpage,
                       &MyClassDetailViewModel::setClassmatesList);
}
