/*
 * Drives the class page: its files page by page, its statistics, and its first teachers and
 * classmates. Each load goes through `asStudent`, which needs a live view model and a current
 * account, and its reply locks the view model again before storing anything. File rows gather in
 * `responses`, are copied to `dataLists` when ready, and reach the table through the binding to
 * `dataSource`. `fillFromClass` has to run before the loads, because they send the `classCode` it
 * sets.
 */
#include "View-Models/MyClass/MyClassDetailViewModel.h"

#include "Categories/Network/KAVOEngine.h"
#include "Models/CurrentAccount.h"
#include "Models/Records/AccountRecord.h"
#include "Models/SessionKeychain.h"
#include "Utils/PageIndex.h"
#include "View-Models/Shared/FilePages.h"
#include "View-Models/Shared/StudentClassCodes.h"

namespace {

constexpr const char* kFirstPeople = "5";

// A load of the class as the signed-in student: `ask` runs with the view model and the account
// when both are there; otherwise the load ends at once.
Signal<Value> asStudent(
    std::weak_ptr<MyClassDetailViewModel> weak,
    std::function<void(MyClassDetailViewModel&, const AccountRecord&, Subscriber<Value>)> ask) {
    // The check is made at each subscription, not when the signal is built, so a load made earlier
    // still uses the account current when it starts.
    return Signal<Value>::create([weak, ask](Subscriber<Value> subscriber) {
        auto self = weak.lock();
        auto account = CurrentAccount::record();
        if (self && account) {
            ask(*self, *account, subscriber);
        } else {
            subscriber.sendCompleted();
        }
        // There is nothing to cancel: unsubscribing does not stop a server call already sent,
        // which is why the reply handlers check for a view model that has gone.
        return Disposable();
    });
}

// A failed call ends the load with "请求失败".
KAVOEngine::Failure endAsFailed(Subscriber<Value> subscriber) {
    // The value goes out before completion, as nothing can follow once the signal has completed.
    return [subscriber](int, const HttpError&) {
        subscriber.sendNext("请求失败");
        subscriber.sendCompleted();
    };
}

}  // namespace

void MyClassDetailViewModel::initialize() {
    KAVOTableViewModel::initialize();
    // Only starts the request; `classNo` stays empty until the reply arrives.
    getClassCodes();
    requestModel = std::make_shared<MyClassDetailRequestModel>();
    requestModel->filename = "";
    requestModel->pageindex = "1";
    auto weak = weakSelf();
    // The request model is created above this point, so it exists before any command can run.
    requestDataCommand = filePageCommand<MyClassDetailViewModel, MyClassDetailRequestModel>(weak);
    requestPullDataCommand = commandFor(&MyClassDetailViewModel::loadPullData);
    requestTeacherDataCommand = commandFor(&MyClassDetailViewModel::loadTeacherForpage);
    requestClassmatesDataCommand = commandFor(&MyClassDetailViewModel::loadClassmatesForpage);
    // From here on, setting `dataLists` is enough to refresh the table; nothing else needs to
    // write `dataSource`.
    dataSource.bind(dataLists.signal().map(&MyClassDetailViewModel::dataSourceWithdatas));
}

void MyClassDetailViewModel::setTeacherList(Value list) {
    teacherList = std::move(list);
    // Reads the member, not the parameter, which has just been moved from. The raw list and the
    // models are thus always made from the same reply.
    teachers = JsonModel::modelsOfClass<MyTeacher>(teacherList);
}

void MyClassDetailViewModel::setClassmatesList(Value list) {
    classmatesList = std::move(list);
    // A list that cannot be read gives no classmates, replacing those held before.
    classmates = MyClassmate::listFromJson(classmatesList).value_or(std::vector<MyClassmate>{});
}

// Wraps a load method as a command that ignores its input. The view model keeps these commands, so
// capturing it strongly would form a cycle and neither would be freed.
std::shared_ptr<Command> MyClassDetailViewModel::commandFor(Signal<Value> (MyClassDetailViewModel::*load)()) {
    auto weak = weakSelf();
    return std::make_shared<Command>([weak, load](const Value&) {
        auto self = weak.lock();
        if (!self) return Signal<Value>::empty();
        // Ends the load's signal with the view model, even if the server has not answered yet.
        return ((*self).*load)().takeUntil(self->lifetime.ended());
    });
}

// Copies the opener's class into plain fields. A missing text becomes empty and a missing count 0,
// so the page need not handle absent values.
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
    // Relies on `name` having been set above.
    classNameOfClass = name;
}

// Appends to `classNo` without clearing it, so a second call would list the codes again.
void MyClassDetailViewModel::getClassCodes() {
    auto weak = weakSelf();
    requestClassCodes(weak, ClassCodeTrouble::Shown, [weak](const std::string& code) {
        if (auto self = weak.lock()) self->classNo.push_back(code);
    });
}

void MyClassDetailViewModel::reducePageIndex() {
    ::reducePageIndex(requestModel->pageindex);
}

std::optional<KAVOSections> MyClassDetailViewModel::dataSourceWithdatas(const Value& datas) {
    return sectionPerFile<MyClassDetailModel>(datas);
}

// Hands the shared paging code this page's rows, end-of-list mark, lookups and failure flag
// together.
FilePageList MyClassDetailViewModel::filePages() {
    return {dataLists, responses, haveNoMoreDataTip, *lookups, lastLoadFailed};
}

// Loads the file page named by the model. An answer goes to `takeFilePage`, which is given the
// step that publishes the rows; a failed call puts the page index back, so the same page can be
// asked for again.
Signal<Value> MyClassDetailViewModel::loadDataWithPage(std::shared_ptr<MyClassDetailRequestModel> model) {
    auto weak = weakSelf();
    return asStudent(weak, [weak, model](MyClassDetailViewModel& self, const AccountRecord& account,
                                         Subscriber<Value> subscriber) {
        KAVOEngine::shareManager().gainMyClassDataWithStudentCode(
            account.code, std::to_string(account.schoolId), self.classCode, SessionKeychain::userId(), "0",
            model->filename.value_or(""), model->pageindex, "10", "", "1", "2",
            [weak, model, subscriber](int, int resultCode, const Value& message, int, const Value& payload) {
                auto self = weak.lock();
                // The signal must still complete when the page has closed, or its subscriber would
                // wait on.
                if (!self) return subscriber.sendCompleted();
                // The publishing step locks the view model again rather than holding it, so it can
                // run late without keeping a closed page alive.
                takeFilePage(self->filePages(), model->pageindex, {resultCode, refusalText(message), payload},
                             EmptyFirstPage::EmptiesShownList, subscriber, [weak] {
                                 if (auto self = weak.lock()) self->dataLists.set(self->responses);
                             });
            },
            [weak, model, subscriber](int status, const HttpError& error) {
                ::reducePageIndex(model->pageindex);
                // The page index was already put back on the request's own model, which does not
                // need the view model to be alive.
                if (auto self = weak.lock()) self->loadFailed();
                endAsFailed(subscriber)(status, error);
            });
    });
}

// Loads the class statistics. Only an accepted answer that yields a model replaces
// `myClassDownModel`; otherwise the earlier figures stay.
Signal<Value> MyClassDetailViewModel::loadPullData() {
    auto weak = weakSelf();
    return asStudent(weak, [weak](MyClassDetailViewModel& self, const AccountRecord& account,
                                  Subscriber<Value> subscriber) {
        KAVOEngine::shareManager().GetClassStatisticsEntityByStudentWithStudentCode(
            account.code, std::to_string(account.schoolId), self.classCode,
            [weak, subscriber](int, int resultCode, const Value&, int, const Value& payload) {
                auto self = weak.lock();
                if (self && resultCode == 1) {
                    if (auto statistics = JsonModel::modelOfClass<MyClassDownModel>(payload))
                        self->myClassDownModel = statistics;
                }
                // Sent for any answer, whatever its result code, so it tells the subscriber that
                // the server replied, not that the statistics changed.
                subscriber.sendNext("请求成功");
                subscriber.sendCompleted();
            },
            endAsFailed(subscriber));
    });
}

namespace {

using PeopleCall = KAVOEngine::Task (KAVOEngine::*)(const OptionalText&, const std::string&,
                                                    const OptionalText&, const OptionalText&,
                                                    KAVOEngine::ItemSuccess, KAVOEngine::Failure);

// The first people of the class through `call`, kept by `keep`; failures keep what was there.
Signal<Value> firstPeople(std::weak_ptr<MyClassDetailViewModel> weak, PeopleCall call,
                          void (MyClassDetailViewModel::*keep)(Value)) {
    // The account supplies the student code and the view model the class code. `call` and `keep`
    // are member pointers, which lets teachers and classmates share the same request and reply
    // handling.
    return asStudent(weak, [weak, call, keep](MyClassDetailViewModel& self, const AccountRecord& account,
                                              Subscriber<Value> subscriber) {
        (KAVOEngine::shareManager().*call)(
            account.code, self.classCode, "1", kFirstPeople,
            [weak, subscriber, keep](int, int resultCode, const Value&, const Value& payload) {
                auto self = weak.lock();
                // A refused answer skips `keep`, leaving the earlier people in place, yet the load
                // still ends with "请求成功".
                if (self && resultCode == 1) ((*self).*keep)(payload);
                subscriber.sendNext("请求成功");
                subscriber.sendCompleted();
            },
            endAsFailed(subscriber));
    });
}

}  // namespace

// Keeps the reply through `setTeacherList`, so the raw list and the teacher models change
// together.
Signal<Value> MyClassDetailViewModel::loadTeacherForpage() {
    return firstPeople(weakSelf(), &KAVOEngine::gainMyTeacherListForpage,
                       &MyClassDetailViewModel::setTeacherList);
}

// The same request for classmates, kept through `setClassmatesList`; the two loads share no state
// and may run in either order.
Signal<Value> MyClassDetailViewModel::loadClassmatesForpage() {
    return firstPeople(weakSelf(), &KAVOEngine::gainMyClassmateListForpage,
                       &MyClassDetailViewModel::setClassmatesList);
}
