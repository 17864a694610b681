/*
 * Prepares the search conditions: the campuses to choose from and the codes of the classes the
 * student already has. requestCampus stores the area list, whose subscription starts sortCampuses;
 * the sorting runs on a queue of its own and settleCampuses publishes the result on the main one.
 * Each sort takes a number from campusesAsked_, and campusesSorted_ holds the number last
 * published, so the two are equal when no sort is pending. The campus request completes only once
 * that is so.
 */
#include "View-Models/ClassSignUp/QueryTermsChooseViewModel.h"

#include <string_view>
#include <unordered_map>
#include <utility>

#include "Categories/ArrayUtil.h"
#include "Categories/Network/KAVOEngine.h"
#include "Categories/StringUtil.h"
#include "Models/CurrentAccount.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/RunLoop.h"
#include "Utils/KAVOHudUtils.h"
#include "View-Models/BaseClass/ReplyTexts.h"
#include "View-Models/ClassSignUp/EnrolmentSchool.h"

namespace {

// Wraps a member function as the work of a command. Only a weak pointer is held, since the
// commands belong to the object they call; once it is gone the command yields an empty signal.
template <class Self>
Command::Factory runs(std::weak_ptr<Self> weak, Signal<Value> (Self::*work)()) {
    return [weak, work](const Value&) {
        auto self = weak.lock();
        return self ? ((*self).*work)() : Signal<Value>::empty();
    };
}

// Where campus lists are sorted: a long one takes seconds, which the main loop cannot wait.
DispatchQueue& campusSorting() {
    // Made on first use and shared by every instance of the view model.
    static DispatchQueue queue("kavo.campus-sorting");
    return queue;
}

}  // namespace

void QueryTermsChooseViewModel::initialize() {
    KAVOViewModel::initialize();
    title.set("选择报班条件");
    queryClassResultViewModel = create<QueryClassResultViewModel>(services());
    std::weak_ptr<QueryTermsChooseViewModel> weak =
        std::static_pointer_cast<QueryTermsChooseViewModel>(shared_from_this());
    // Has to be in place before a reply sets dataList, as whenCampusesSorted counts on the set
    // having started the sort.
    dataList.signal().distinctUntilChanged().subscribeNext([weak](const Value::Array& areas) {
        if (auto self = weak.lock()) self->sortCampuses(areas);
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
                // Handled before the view model is looked up, so a refusal is reported even after
                // the screen is gone.
                if (resultCode != 1) {
                    KAVOHudUtils::shareInstance().toggleMessage(refusalText(message));
                    subscriber.sendCompleted();
                    return;
                }
                auto self = weak.lock();
                if (!self) {
                    subscriber.sendCompleted();
                    return;
                }
                // The screen waits while the list is sorted, so a campus is never asked of a list
                // not there yet.
                self->dataList.set(payload.array());
                // Must follow the set, which raises campusesAsked_ through sortCampuses; asked
                // earlier, it could find the old list settled and complete too soon. A list equal
                // to the last starts no new sort, and the signal then completes at once if nothing
                // is pending.
                self->whenCampusesSorted([subscriber] { subscriber.sendCompleted(); });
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
        auto account = CurrentAccount::record();
        KAVOEngine::shareManager().gainClassListFilterByStudentCode(
            account ? account->code : std::string(), std::nullopt, std::nullopt,
            [weak, subscriber](int, int resultCode, const Value&, const Value& payload) {
                auto self = weak.lock();
                if (self && resultCode == 1) {
                    // Emptied first so that a repeated request replaces the codes instead of
                    // adding to them. A refusal skips this and keeps the earlier ones.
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

void QueryTermsChooseViewModel::sortCampuses(const Value::Array& areas) {
    std::vector<std::pair<std::string, std::string>> campuses;
    campuses.reserve(areas.size());
    for (const Value& area : areas) {
        // An entry without a name or a code cannot be searched by.
        if (!area["Name"].isString() || area["Code"].isNull()) continue;
        campuses.emplace_back(area["Name"].string(), area["Code"].string());
    }
    // Numbered before the empty case, so that an empty list also outdates a sort still running. If
    // sort 4 is under way, the empty list takes 5 and settles, and the result of 4 is dropped when
    // it arrives.
    uint64_t asked = ++campusesAsked_;
    if (campuses.empty()) {
        settleCampuses(asked, {});
        return;
    }
    std::weak_ptr<QueryTermsChooseViewModel> weak =
        std::static_pointer_cast<QueryTermsChooseViewModel>(shared_from_this());
    // The queue works on its own list of campuses and a locale read beforehand, and touches no
    // field of the view model.
    campusSorting().async([weak, asked, campuses = std::move(campuses), locale = Locale::currentLocale()] {
        auto sorted = std::make_shared<SortedCampuses>(sortedDataArray(campuses, locale));
        // Returns to the main queue before the fields and counters are touched, so they need no
        // lock.
        dispatchMain([weak, asked, sorted] {
            if (auto self = weak.lock()) self->settleCampuses(asked, std::move(*sorted));
        });
    });
}

// Publishes a sort if it is still the latest. A dropped result leaves the waiters queued: with
// sorts 1 and 2 asked for, result 1 returns early and result 2 releases the waiters of both.
void QueryTermsChooseViewModel::settleCampuses(uint64_t asked, SortedCampuses sorted) {
    // A later list is on its way.
    if (asked != campusesAsked_) return;
    campusArray = std::move(sorted.names);
    campusDict = std::move(sorted.codes);
    // Recorded before the waiters run, so one that calls whenCampusesSorted again is answered at
    // once.
    campusesSorted_ = asked;
    // The list is swapped out first, because a waiter may add another while this loop is running.
    for (const auto& done : std::exchange(sortedWaiters_, {})) done();
}

// Calls done within this call when no sort is pending, otherwise from settleCampuses; callers must
// cope with both.
void QueryTermsChooseViewModel::whenCampusesSorted(std::function<void()> done) {
    if (campusesSorted_ == campusesAsked_) {
        done();
    } else {
        sortedWaiters_.push_back(std::move(done));
    }
}

QueryTermsChooseViewModel::SortedCampuses QueryTermsChooseViewModel::sortedDataArray(
    const std::vector<std::pair<std::string, std::string>>& campuses, const Locale& locale) {
    SortedCampuses sorted;
    // A name that comes again is read once.
    std::vector<std::string> transcriptions;
    // For each campus, the position of its transcription. Names X, Y, X give two transcriptions
    // and the positions 0, 1, 0.
    std::vector<size_t> transcriptionOf;
    transcriptionOf.reserve(campuses.size());
    // The keys are views into the names in campuses, which must stay unchanged while this map is
    // in use.
    std::unordered_map<std::string_view, size_t> nameIndex;
    for (const auto& [name, code] : campuses) {
        // A repeated name keeps the code that came last, though names lists it as often as it
        // came.
        sorted.codes[name] = code;
        // The index offered is where the next transcription will land. A known name keeps its
        // first index, as emplace does not overwrite.
        auto [known, added] = nameIndex.emplace(name, transcriptions.size());
        if (added) transcriptions.push_back(pinyinSortKey(name));
        transcriptionOf.push_back(known->second);
    }
    sorted.names.reserve(campuses.size());
    // The order is given as positions in campuses, not in transcriptions, so each can be used to
    // fetch the name directly.
    for (size_t index : localizedOrder(transcriptions, transcriptionOf, locale))
        sorted.names.push_back(campuses[index].first);
    return sorted;
}
