#include "View-Models/ClassSignUp/QueryTermsChooseViewModel.h"

#include "Categories/ArrayUtil.h"
#include "Categories/Network/KAVOEngine.h"
#include "Categories/StringUtil.h"
#include "Models/Records/AccountRecord.h"
#include "Models/SessionKeychain.h"
#include "Utils/KAVOHudUtils.h"
#include "View-Models/BaseClass/ReplyTexts.h"
#include "View-Models/ClassSignUp/EnrolmentSchool.h"

namespace {

template <class Self>
Command::Factory runs(std::weak_ptr<Self> weak, Signal<Value> (Self::*work)()) {
    return [weak, work](const Value&) {
        auto self = weak.lock();
        return self ? ((*self).*work)() : Signal<Value>::empty();
    };
}

}  // namespace

void QueryTermsChooseViewModel::initialize() {
    KAVOViewModel::initialize();
    title.set("选择报班条件");
    queryClassResultViewModel = create<QueryClassResultViewModel>(services());
    std::weak_ptr<QueryTermsChooseViewModel> weak =
        std::static_pointer_cast<QueryTermsChooseViewModel>(shared_from_this());
    dataList.signal().distinctUntilChanged().subscribeNext([weak](const Value::Array& areas) {
        if (auto self = weak.lock()) self->campusArray = self->sortedDataArray(areas);
    });
    requestCampusCommand = std::make_shared<Command>(runs(weak, &QueryTermsChooseViewModel::requestCampus));
    requestMyClassesCommand =
        std::make_shared<Command>(runs(weak, &QueryTermsChooseViewModel::requestMyClasses));
}

Signal<Value> QueryTermsChooseViewModel::requestCampus() {
    std::weak_ptr<QueryTermsChooseViewModel> weak =
        std::static_pointer_cast<QueryTermsChooseViewModel>(shared_from_this());
    return Signal<Value>::create([weak](Subscriber<Value> subscriber) {
        KAVOEngine::shareManager().getAreaListBySchoolId(
            std::string(kEnrolmentSchoolId),
            [weak, subscriber](int, int resultCode, const Value& message, const Value& payload) {
                if (resultCode != 1) {
                    KAVOHudUtils::shareInstance().toggleMessage(message.string());
                    subscriber.sendCompleted();
                    return;
                }
                subscriber.sendCompleted();
                if (auto self = weak.lock()) self->dataList.set(payload.array());
            },
            [subscriber](int, const HttpError&) {
                KAVOHudUtils::shareInstance().toggleMessage(ReplyTexts::kNoAnswer);
                subscriber.sendCompleted();
            });
        return Disposable();
    });
}

Signal<Value> QueryTermsChooseViewModel::requestMyClasses() {
    std::weak_ptr<QueryTermsChooseViewModel> weak =
        std::static_pointer_cast<QueryTermsChooseViewModel>(shared_from_this());
    return Signal<Value>::create([weak](Subscriber<Value> subscriber) {
        auto account = AccountRecord::findFirstByAttribute("userId", SessionKeychain::userId().value_or(""));
        KAVOEngine::shareManager().gainClassListFilterByStudentCode(
            account ? account->code : std::string(), std::nullopt, std::nullopt,
            [weak, subscriber](int, int resultCode, const Value&, const Value& payload) {
                auto self = weak.lock();
                if (self && resultCode == 1) {
                    self->myClassArray.clear();
                    for (const Value& owned : payload.array())
                        self->myClassArray.push_back(owned["code"].string());
                }
                subscriber.sendCompleted();
            },
            [subscriber](int, const HttpError&) { subscriber.sendCompleted(); });
        return Disposable();
    });
}

std::vector<std::string> QueryTermsChooseViewModel::sortedDataArray(const Value::Array& areas) {
    campusDict.clear();
    std::vector<std::string> names;
    std::vector<std::string> transcriptions;
    for (const Value& area : areas) {
        // An entry without a name or a code cannot be searched by.
        if (!area["Name"].isString() || area["Code"].isNull()) continue;
        std::string name = area["Name"].string();
        campusDict[name] = area["Code"].string();
        names.push_back(name);
        transcriptions.push_back(pinyinSortKey(name));
    }
    std::vector<std::string> sorted;
    for (size_t index : localizedOrder(transcriptions)) sorted.push_back(names[index]);
    return sorted;
}
