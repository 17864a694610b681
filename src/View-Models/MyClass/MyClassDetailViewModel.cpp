#include "View-Models/MyClass/MyClassDetailViewModel.h"

#include "Categories/Network/KAVOEngine.h"
#include "Models/Records/AccountRecord.h"
#include "Models/SessionKeychain.h"
#include "Platform/Foundation/Log.h"
#include "Utils/KAVOHudUtils.h"
#include "Utils/PageIndex.h"

namespace {

constexpr const char* kPending = "";
constexpr const char* kLookupFailed = "1";
constexpr const char* kFirstPeople = "5";

AccountRecord::Ptr signedInAccount() {
    return AccountRecord::findFirstByAttribute("userId", SessionKeychain::userId().value_or(""));
}

}  // namespace

// The detail lookups of one page: how many are still out per material id.
struct MyClassDetailViewModel::PageLoad {
    explicit PageLoad(Subscriber<Value> pageSubscriber) : subscriber(std::move(pageSubscriber)) {}

    Subscriber<Value> subscriber;
    std::map<std::string, int> outstanding;
    bool failed = false;
    bool finished = false;
};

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
    auto account = signedInAccount();
    if (!account || account->type == AccountRecord::unboundType) return;
    auto weak = weakSelf();
    KAVOEngine::shareManager().gainClassListFilterByStudentCode(
        account->code, std::nullopt, std::nullopt,
        [weak](int, int resultCode, const Value& message, const Value& payload) {
            auto self = weak.lock();
            if (!self) return;
            if (resultCode != 1) {
                KAVOHudUtils::shareInstance().toggleMessage(message.string());
                return;
            }
            if (!payload.isArray()) return;
            for (const Value& schoolClass : payload.array())
                self->classNo.push_back(schoolClass["code"].string());
        },
        [weak](int, const HttpError&) {
            if (weak.lock()) KAVOHudUtils::shareInstance().toggleMessage("网络连接失败");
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
                auto load = std::make_shared<PageLoad>(subscriber);
                self->pageLoad_ = load;
                for (const Value& row : rows.array()) ++load->outstanding[row["FileId"].string()];
                for (const Value& row : rows.array()) self->loadVideoDetailInfo(row["FileId"].string(), load);
            },
            [model, subscriber](int, const HttpError&) {
                ::reducePageIndex(model->pageindex);
                subscriber.sendNext("请求失败");
                subscriber.sendCompleted();
            });
        return Disposable();
    });
}

void MyClassDetailViewModel::loadVideoDetailInfo(const std::string& fileId,
                                                 const std::shared_ptr<PageLoad>& load) {
    videoDetailDic[fileId] = kPending;
    auto weak = weakSelf();
    KAVOEngine::shareManager().gainVideoDetailInfoWithVideoID(
        fileId,
        [weak, fileId, load](int, int resultCode, const Value&, const Value& payload) {
            auto self = weak.lock();
            if (!self) return;
            auto& details = self->videoDetailDic;
            const Value& data = payload["data"];
            if (resultCode != 1 || payload.isNull()) {
                details[fileId] = kLookupFailed;
            } else if (data["id"].isNull()) {
                details[fileId] = Value::Array{"1", ""};
            } else {
                details[data["id"].string()] =
                    Value::Array{data["cc_image_0"].string(), data["cc_id"].string()};
            }
            // A reply about another material still answers this lookup: nothing is known of it.
            if (details[fileId] == Value(kPending)) details[fileId] = Value::Array{"1", ""};
            self->settle(fileId, *load);
        },
        [weak, fileId, load](int, const HttpError&) {
            auto self = weak.lock();
            if (!self) return;
            // With a detail asked for every listed row the rows show at once, without this one's;
            // the lookups still out only fill their own entries. An older page's failure never
            // publishes the rows of the page that followed it.
            if (self->pageLoad_ == load && self->videoDetailDic.size() == self->responses.count()) {
                self->publish(*load, "请求失败");
                return;
            }
            load->failed = true;
            self->videoDetailDic[fileId] = kLookupFailed;
            self->settle(fileId, *load);
        });
}

void MyClassDetailViewModel::settle(const std::string& fileId, PageLoad& load) {
    if (load.finished) return;
    auto entry = load.outstanding.find(fileId);
    if (entry != load.outstanding.end() && --entry->second == 0) load.outstanding.erase(entry);
    if (load.outstanding.empty()) publish(load, load.failed ? "请求失败" : "请求成功");
}

void MyClassDetailViewModel::publish(PageLoad& load, const char* outcome) {
    dataLists.set(responses);
    if (load.finished) return;
    load.finished = true;
    load.subscriber.sendNext(outcome);
    load.subscriber.sendCompleted();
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
