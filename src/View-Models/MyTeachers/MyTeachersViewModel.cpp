/*
 * Fetches the student's teachers, stores them and shows them grouped by letter. Control runs one
 * way: requestData() gets the reply, a background save replaces the stored rows, and its
 * completion sets `teachers`, whose binding rebuilds the sections and index titles. Selection
 * reads back from the same `dataSource`, so an index path refers to the rows on display. Refusals
 * and connection failures report through loadFailed() and a message, leaving `teachers` as it was.
 */
#include "View-Models/MyTeachers/MyTeachersViewModel.h"

#include "Categories/Network/KAVOEngine.h"
#include "Models/CurrentAccount.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/Foundation/Log.h"
#include "Utils/KAVOHudUtils.h"
#include "View-Models/BaseClass/ReplyTexts.h"
#include "View-Models/MyTeachers/MyTeacherDetailViewModel.h"
#include "View-Models/MyTeachers/PeopleSections.h"

void MyTeachersViewModel::initialize() {
    KAVOTableViewModel::initialize();
    title.set("我的老师");
    shouldPullToRefresh = true;
    shouldInfiniteScrolling = true;
    // The parameter's type decides its meaning: a number sets only `flag` and leaves `classCode`
    // empty, a string sets only `classCode`, and anything else leaves both at their defaults.
    if (params().isNumber()) {
        flag = params().integer();
    } else if (params().isString()) {
        classCode = params().string();
    }
    std::weak_ptr<MyTeachersViewModel> weak =
        std::static_pointer_cast<MyTeachersViewModel>(shared_from_this());
    dataSource.bind(
        teachers.signal().map([weak](const std::optional<std::vector<std::shared_ptr<MyTeacher>>>& list) {
            // No list yet is treated as an empty one, giving neither titles nor sections. Two
            // teachers under A and one under B give titles A, B and sections of 2 and 1 rows.
            auto grouped = peopleSections(
                list.value_or(std::vector<std::shared_ptr<MyTeacher>>{}),
                [](const std::shared_ptr<MyTeacher>& teacher) { return teacher->name.value_or(""); },
                [](const std::shared_ptr<MyTeacher>& teacher) { return Value(teacher); });
            // Set before the sections are returned, so the titles already match when `dataSource`
            // changes.
            if (auto self = weak.lock()) self->sectionIndexTitles = grouped.titles;
            return grouped.sections;
        }));
    didSelectCommand = std::make_shared<Command>([weak](const Value& input) {
        auto self = weak.lock();
        if (!self) return Signal<Value>::empty();
        auto teacher = itemAt(self->dataSource.get(), indexPathFromValue(input)).objectAs<MyTeacher>();
        // A path that yields no teacher ends the command without opening a page.
        if (!teacher) return Signal<Value>::empty();
        auto detail = create<MyTeacherDetailViewModel>(
            self->services(), Value::Dictionary{{"teacher", teacher}, {"flag", self->flag}});
        // Not part of the parameters, so it has to be set before the page is pushed.
        detail->resource = self->resource;
        self->services()->pushViewModel(detail, true);
        return Signal<Value>::empty();
    });
    // Runs after the binding is in place, so the reply finds the table already connected.
    requestData(classCode);
}

void MyTeachersViewModel::requestData(const std::string& code) {
    auto account = CurrentAccount::record();
    if (!account) return;
    std::weak_ptr<MyTeachersViewModel> weak =
        std::static_pointer_cast<MyTeachersViewModel>(shared_from_this());
    KAVOEngine::shareManager().gainMyTeacherList(
        account->code, code,
        [weak, owner = account->userId](int, int resultCode, const Value& message, const Value& payload) {
            auto self = weak.lock();
            if (!self) return;
            if (resultCode != 1) {
                self->loadFailed();
                KAVOHudUtils::shareInstance().toggleMessage(refusalText(message));
                return;
            }
            auto list = JsonModel::modelsOfClass<MyTeacher>(payload);
            // Every teacher is marked with the owner before the save, because the delete below
            // selects rows by that same owner.
            for (const auto& teacher : list) teacher->myId = owner;
            // One save: a second load running alongside cannot leave anybody stored twice. The
            // list replaces the asking account's teachers only; another account's stay its own.
            CoreDataStack::saveWithBlock(
                [list, owner](Context& context) {
                    MyTeacherRecord::deleteAllOf(owner, context);
                    for (const auto& teacher : list) teacher->insertInto(context);
                },
                [weak, list](bool, const std::string&) {
                    logLine("执行插入数据完成");
                    if (auto self = weak.lock()) self->teachers.set(list);
                });
        },
        [weak](int, const HttpError&) {
            if (auto self = weak.lock()) {
                self->loadFailed();
                KAVOHudUtils::shareInstance().toggleMessage(ReplyTexts::kConnectionFailed);
            }
        });
}
