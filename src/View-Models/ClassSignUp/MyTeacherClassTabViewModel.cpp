/*
 * Loads one status of a teacher's classes and tracks which are ticked. The command runs
 * loadWithData, whose reply goes into dataList; a subscription made in initialize turns each
 * changed list into card sections for dataSource. A tick takes the same path: resetDataAt edits a
 * copy of the list and sets it back, which rebuilds the cards. Ticks are kept as index paths whose
 * section is a position in dataList.
 */
#include "View-Models/ClassSignUp/MyTeacherClassTabViewModel.h"

#include <algorithm>

#include "Categories/Network/KAVOEngine.h"
#include "Models/MyClassInfoModel.h"
#include "Utils/KAVOHudUtils.h"
#include "View-Models/BaseClass/ReplyTexts.h"

namespace {

// Makes an empty text absent, so a teacher without a code gives the request no code rather than a
// blank one.
std::optional<std::string> presentText(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

std::optional<KAVOSections> dataSourceWithdatas(const std::optional<Value::Array>& classes) {
    // No list and an empty one both give no data source, rather than one with zero sections.
    if (!classes || classes->empty()) return std::nullopt;
    KAVOSections sections;
    // One section of one card per class keeps section numbers equal to positions in dataList,
    // which resetDataAt and selectedClasses rely on.
    for (const Value& offered : *classes)
        sections.push_back({Value(MyClassInfoModel::modelWithDictionary(offered))});
    return sections;
}

}  // namespace

// The teacher is read through this->params() because the argument of the same name has already
// been moved into the base class.
MyTeacherClassTabViewModel::MyTeacherClassTabViewModel(Creation creation, KAVOViewModelServicesPtr services,
                                                       Value params, Tab tab)
    : KAVOTableViewModel(creation, std::move(services), std::move(params)),
      myTeacher(this->params().objectAs<MyTeacher>()),
      tab_(tab) {}

void MyTeacherClassTabViewModel::initialize() {
    KAVOTableViewModel::initialize();
    // Must come before any load, since loadWithData's signal uses requestModel without checking it
    // for null.
    initRequestModel();
    title.set(tab_.title);
    // The command is a member of this object, so a strong capture in it would form a cycle and
    // keep the view model alive.
    std::weak_ptr<MyTeacherClassTabViewModel> weak =
        std::static_pointer_cast<MyTeacherClassTabViewModel>(shared_from_this());
    requestDataCommand = std::make_shared<Command>([weak](const Value&) {
        auto self = weak.lock();
        return self ? self->loadWithData() : Signal<Value>::empty();
    });
    dataList.signal().distinctUntilChanged().subscribeNext(
        [weak](const std::optional<Value::Array>& classes) {
            if (auto self = weak.lock()) self->dataSource.set(dataSourceWithdatas(classes));
        });
}

// A teacher without a code or school sends no request: the engine refuses it as a failure.
void MyTeacherClassTabViewModel::initRequestModel() {
    requestModel = std::make_shared<ClassListRequestModel>();
    if (myTeacher) {
        // A missing school id and a 0 both end as no school; 12 becomes "12".
        int64_t school = myTeacher->schoolId.value_or(0);
        requestModel->schoolId = school ? std::optional(std::to_string(school)) : std::nullopt;
        requestModel->teacherCode = presentText(myTeacher->code.value_or(""));
    }
    requestModel->keyword = "";
    requestModel->classStatus = tab_.classStatus;
    // The list is asked for as a single page of up to 10000 classes; no further page is requested
    // here.
    requestModel->pageIndex = "1";
    requestModel->pageSize = "10000";
}

Signal<Value> MyTeacherClassTabViewModel::loadWithData() {
    std::weak_ptr<MyTeacherClassTabViewModel> weak =
        std::static_pointer_cast<MyTeacherClassTabViewModel>(shared_from_this());
    // The pointer is copied, not the model, so a field changed before the signal is subscribed to
    // still goes into the request.
    std::shared_ptr<const ClassListRequestModel> request = requestModel;
    std::string direc = tab_.direc;
    return Signal<Value>::create([weak, request, direc](Subscriber<Value> subscriber) {
        KAVOEngine::shareManager().gainClassListOfTeacher(
            request->schoolId, request->teacherCode, request->keyword, request->classStatus,
            request->pageIndex, request->pageSize, direc,
            [weak, subscriber](int, int resultCode, const Value& message, const Value& payload) {
                auto self = weak.lock();
                if (self && resultCode != 1) {
                    self->loadFailed();
                    KAVOHudUtils::shareInstance().toggleMessage(refusalText(message));
                } else if (self) {
                    // A reply that is not a list is read as no classes.
                    self->dataList.set(payload.isArray() ? std::optional(payload.array()) : std::nullopt);
                }
                // Reached after a list, after a refusal and when the view model is gone, so
                // whoever waits on the signal is released. Failures show through loadFailed and
                // the message, not as a signal error.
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

void MyTeacherClassTabViewModel::resetDataAt(const NSIndexPath& indexPath, bool selected) {
    Value::Array classes = dataList.get().value_or(Value::Array{});
    // A list not loaded yet was read as empty above, so every section is out of range and the tick
    // is ignored.
    if (indexPath.section < 0 || indexPath.section >= static_cast<int>(classes.size())) return;
    auto ticked = std::find(selectedIndexPaths.begin(), selectedIndexPaths.end(), indexPath);
    // A tick of a ticked class, or an untick of an unticked one, changes nothing.
    if (selected == (ticked != selectedIndexPaths.end())) return;
    if (selected) {
        selectedIndexPaths.push_back(indexPath);
    } else {
        selectedIndexPaths.erase(ticked);
    }
    selectedAmount.set(static_cast<int>(selectedIndexPaths.size()));
    // The changed flag also makes this list differ from the last one, which is what lets it past
    // distinctUntilChanged to rebuild the cards.
    classes[indexPath.section].set(ClassKey::isSelected, selected ? 1 : 0);
    dataList.set(std::move(classes));
}

Value::Array MyTeacherClassTabViewModel::selectedClasses() const {
    Value::Array ticked;
    const auto& classes = dataList.get();
    for (const NSIndexPath& indexPath : selectedIndexPaths) {
        // A tick beyond the end of the present list is passed over: section 4 yields nothing when
        // only three classes are held.
        if (classes && indexPath.section >= 0 && indexPath.section < static_cast<int>(classes->size()))
            ticked.push_back((*classes)[indexPath.section]);
    }
    return ticked;
}
