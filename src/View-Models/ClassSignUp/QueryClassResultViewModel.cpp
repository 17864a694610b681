/*
 * Searches the class catalogue and lays the result out as a timetable. loadData puts the classes
 * of a successful reply into dataList, and the subscription in initialize passes them through
 * convertDataList into dataSource. The search and the layout both depend on queryParams, so it has
 * to be set before the command runs and left alone until the reply has been shown. Confirming
 * reports the chosen classes, resets the query and leaves.
 */
#include "View-Models/ClassSignUp/QueryClassResultViewModel.h"

#include "Categories/Network/KAVOEngine.h"
#include "Utils/KAVOHudUtils.h"
#include "View-Models/BaseClass/ReplyTexts.h"
#include "View-Models/ClassSignUp/ClassTimetable.h"
#include "View-Models/ClassSignUp/EnrolmentSchool.h"

namespace {

// The catalogue is searched at the enrolling school, whatever the account's.
constexpr const char* kSummerHoliday = "2";
constexpr const char* kAnyPeriod = "-1";
// Sent as text beside page "1", so one request is meant to bring the full result.
constexpr const char* kWholeList = "10000";

}  // namespace

void QueryClassResultViewModel::initialize() {
    KAVOTableViewModel::initialize();
    title.set("选择搭课班级");
    std::weak_ptr<QueryClassResultViewModel> weak =
        std::static_pointer_cast<QueryClassResultViewModel>(shared_from_this());
    dataList.signal().distinctUntilChanged().subscribeNext([weak](const Value::Array& classes) {
        // convertDataList runs before the set, so sectionIndexTitles is already new when the
        // sections are published.
        if (auto self = weak.lock()) self->dataSource.set(self->convertDataList(classes));
    });
    requestDataCommand = std::make_shared<Command>([weak](const Value&) {
        auto self = weak.lock();
        return self ? self->loadData() : Signal<Value>::empty();
    });
    confirmCommand = std::make_shared<Command>([weak](const Value& chosen) {
        auto self = weak.lock();
        if (!self) return Signal<Value>::empty();
        // The delegate is held weakly; if it is gone, the choice goes nowhere but the reset and
        // the pops still happen.
        if (auto delegate = self->delegate.lock()) delegate->confirmClassArray(chosen.array());
        // This object serves later searches too, so the query and the owned codes are dropped once
        // the choice is handed over. The timetable is not rebuilt by this, as only a change of
        // dataList does that.
        self->queryParams = Value();
        self->myClassArray.clear();
        self->services()->popViewModelAnimated(false);
        self->services()->popViewModelAnimated(false);
        return Signal<Value>::empty();
    });
}

Signal<Value> QueryClassResultViewModel::loadData() {
    std::weak_ptr<QueryClassResultViewModel> weak =
        std::static_pointer_cast<QueryClassResultViewModel>(shared_from_this());
    // Taken when the signal is made, so a reset by confirmCommand before the subscription does not
    // empty the search.
    Value query = queryParams;
    return Signal<Value>::create([weak, query](Subscriber<Value> subscriber) {
        KAVOEngine::shareManager().getWTFClassListBySchoolId(
            std::string(kEnrolmentSchoolId), query["grade"].string(), query["campus"].string(),
            query["time"].string(), kAnyPeriod, "", "", "", "", "1", kWholeList,
            [weak, subscriber](int, int resultCode, const Value& message, const Value& payload) {
                auto self = weak.lock();
                if (self && resultCode == 1) {
                    self->dataList.set(payload.array());
                } else if (self) {
                    // A refusal leaves dataList alone, and with it the classes of the last good
                    // reply.
                    self->loadFailed();
                    KAVOHudUtils::shareInstance().toggleMessage(refusalText(message));
                }
                subscriber.sendCompleted();
            },
            [weak, subscriber](int, const HttpError&) {
                if (auto self = weak.lock()) self->loadFailed();
                KAVOHudUtils::shareInstance().toggleMessage(ReplyTexts::kNoAnswer);
                subscriber.sendCompleted();
            });
        return Disposable();
    });
}

KAVOSections QueryClassResultViewModel::convertDataList(const Value::Array& classes) {
    // Reads the present queryParams, not the copy sent with the request. With "time" at "2"
    // classes group by period id; another code such as "1" groups them by weekday.
    auto timetable = ClassTimetable::group(classes, queryParams["time"].string() == kSummerHoliday);
    // Replaces the titles as a side effect, so call this only for a list whose sections are about
    // to be shown.
    sectionIndexTitles = std::move(timetable.titles);
    return std::move(timetable.sections);
}
