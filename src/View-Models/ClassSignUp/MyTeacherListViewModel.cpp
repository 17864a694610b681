/*
 * Loads the student's teachers and shows them in sections by first letter. The command runs
 * loadData, which puts the reply into dataList; the subscription in initialize then sorts the list
 * once and derives both the index titles and the sections from that same sorted array.
 * groupDataArray and convertDataList work separately, so they must find the same letters in the
 * same order for a title to stand beside its own section.
 */
#include "View-Models/ClassSignUp/MyTeacherListViewModel.h"

#include <set>
#include <unordered_set>

#include "Categories/ArrayUtil.h"
#include "Categories/Network/KAVOEngine.h"
#include "Categories/StringUtil.h"
#include "Models/CurrentAccount.h"
#include "Models/MyTeacher.h"
#include "Utils/KAVOHudUtils.h"
#include "View-Models/BaseClass/ReplyTexts.h"

namespace {

std::string letterOf(const Value& teacher) {
    // Reads the letter from the raw dictionary, while convertDataList reads it from the model's
    // name. A change to one rule needs the same change in the other.
    return firstCharactor(teacher["name"].string());
}

}  // namespace

MyTeacherListViewModel::MyTeacherListViewModel(Creation creation, KAVOViewModelServicesPtr services,
                                               Value params)
    : KAVOTableViewModel(creation, std::move(services), std::move(params)) {}

void MyTeacherListViewModel::initialize() {
    KAVOTableViewModel::initialize();
    title.set("我的老师");
    // Made once, ahead of any choice; its tabs come only when a teacher is set on it.
    myTeacherClassViewModel = create<MyTeacherClassViewModel>(services());
    std::weak_ptr<MyTeacherListViewModel> weak =
        std::static_pointer_cast<MyTeacherListViewModel>(shared_from_this());
    requestDataCommand = std::make_shared<Command>([weak](const Value&) {
        auto self = weak.lock();
        return self ? self->loadData() : Signal<Value>::empty();
    });
    dataList.signal().distinctUntilChanged().subscribeNext(
        [weak](const std::optional<Value::Array>& teachers) {
            auto self = weak.lock();
            if (!self) return;
            Value::Array sorted = sortedDataArray(teachers.value_or(Value::Array{}));
            // Set before dataSource, so a listener to the new sections already finds the titles
            // that belong to them.
            self->sectionIndexTitles = groupDataArray(sorted);
            self->dataSource.set(convertDataList(sorted));
        });
}

Signal<Value> MyTeacherListViewModel::loadData() {
    std::weak_ptr<MyTeacherListViewModel> weak =
        std::static_pointer_cast<MyTeacherListViewModel>(shared_from_this());
    std::optional<std::string> studentCode;
    // With no account on record the student code stays absent rather than becoming an empty text.
    if (auto account = CurrentAccount::record()) studentCode = account->code;
    return Signal<Value>::create([weak, studentCode](Subscriber<Value> subscriber) {
        KAVOEngine::shareManager().gainMyTeacherList(
            studentCode, "",
            [weak, subscriber](int, int resultCode, const Value& message, const Value& payload) {
                auto self = weak.lock();
                if (self && resultCode != 1) {
                    self->loadFailed();
                    KAVOHudUtils::shareInstance().toggleMessage(refusalText(message));
                } else if (self) {
                    // A reply that is not a list is read as no teachers.
                    self->dataList.set(payload.isArray() ? payload.array() : Value::Array{});
                }
                // Runs on success, on refusal and when the picker is gone, so the signal ends in
                // each case.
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

Value::Array MyTeacherListViewModel::sortedDataArray(const Value::Array& teachers) {
    // Brings teachers with the same letter together, which convertDataList needs to cut the list
    // into sections.
    return shortArrayForUser(teachers);
}

std::vector<std::string> MyTeacherListViewModel::groupDataArray(const Value::Array& sortedTeachers) {
    std::vector<std::string> letters;
    std::unordered_set<std::string> seen;
    for (const Value& teacher : sortedTeachers) {
        std::string letter = letterOf(teacher);
        // insert reports true only for a letter not seen before, so A, A, B gives the titles A, B.
        if (seen.insert(letter).second) letters.push_back(letter);
    }
    return letters;
}

std::optional<KAVOSections> MyTeacherListViewModel::convertDataList(const Value::Array& sortedTeachers) {
    if (sortedTeachers.empty()) return std::nullopt;
    KAVOSections sections;
    std::vector<Value> current;
    std::set<std::string> seen;
    for (const Value& teacher : sortedTeachers) {
        // Whatever the element, it is a teacher: one that is no dictionary has no values.
        auto model = JsonModel::modelOfClass<MyTeacher>(teacher);
        if (!model) model = JsonModel::modelWithDictionary<MyTeacher>(Value::Dictionary{});
        // A section closes when a new letter appears. For A, A, B the first A finds nothing to
        // close, the second joins it, and B closes a section of two and opens its own. Unsorted
        // input would go wrong here: in A, B, A the last teacher would join B's section, as A is
        // already seen.
        bool newLetter = seen.insert(firstCharactor(model->name.value_or(""))).second;
        if (newLetter && !current.empty()) sections.push_back(std::move(current));
        // A moved-from vector has no specified contents, so it is cleared before it collects the
        // next section.
        if (newLetter) current.clear();
        current.push_back(Value(model));
    }
    // The last section has no later letter to close it. It holds at least one teacher, since an
    // empty list returned at the top.
    sections.push_back(std::move(current));
    return sections;
}
