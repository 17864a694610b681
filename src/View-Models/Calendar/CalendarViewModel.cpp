#include "View-Models/Calendar/CalendarViewModel.h"

#include "Categories/Network/KAVOEngine.h"
#include "Models/CurrentAccount.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "View-Models/Calendar/CalendarManage.h"

void CalendarViewModel::initialize() {
    KAVOViewModel::initialize();
    title.set("课表");
    _initCourseDateAndDatesToMark();
}

void CalendarViewModel::_initCourseDateAndDatesToMark() {
    courseData.clear();
    datesToMark = std::make_shared<CalendarDatesToMark>();
    auto account = CurrentAccount::record();
    if (!account || account->schoolId == 0) return;
    std::weak_ptr<CalendarViewModel> weak = std::static_pointer_cast<CalendarViewModel>(shared_from_this());
    KAVOEngine::shareManager().gainStudentLessonEntityListWithSchoolID(
        std::to_string(account->schoolId), account->code,
        [weak](int, int resultCode, const Value&, const Value& payload) {
            if (auto self = weak.lock()) self->handleLessons(resultCode, payload);
        },
        [](int, const HttpError&) {});
}

void CalendarViewModel::handleLessons(int resultCode, const Value& payload) {
    if (resultCode == 0 || !payload.isArray()) return;
    for (const Value& element : payload.array()) courseData.push_back(CalendarEvent::fromLesson(element));

    for (const CalendarEventPtr& lesson : courseData) {
        // A lesson without a readable start has no day: it stays in courseData only.
        if (!lesson->dateDay) continue;
        auto& day = (*datesToMark)[*lesson->dateDay];
        bool merged = false;
        for (const CalendarEventPtr& kept : day) {
            if (kept->ClassCode == lesson->ClassCode && mergeInto(*kept, *lesson)) merged = true;
        }
        if (!merged) day.push_back(lesson);
    }

    std::vector<Date> days;
    for (const auto& [day, lessons] : *datesToMark) days.push_back(day);
    // The engine hands on no answer of an ended session, so the session now is the one asked in.
    CalendarManage::sharedManager().setDatesToMarkArray(std::move(days));
    NotificationCenter::defaultCenter().postNotificationName(kDatesComeIn);
}

bool CalendarViewModel::mergeInto(CalendarEvent& kept, const CalendarEvent& incoming) {
    // Without both ends of both lessons there is no gap to measure.
    if (!kept.dateTimeBegin || !kept.dateTimeEnd || !incoming.dateTimeBegin || !incoming.dateTimeEnd)
        return false;
    int64_t keptNumber = Value(kept.LessonNo).integer();
    int64_t incomingNumber = Value(incoming.LessonNo).integer();
    // No lower bound on the gap: overlapping lessons of one class join as well.
    if (keptNumber >= incomingNumber) {
        if (kept.dateTimeBegin->timeIntervalSinceDate(*incoming.dateTimeEnd) > kMergeGapSeconds) return false;
        kept.LessonNo = incoming.LessonNo + "," + kept.LessonNo;
        kept.dateTimeBegin = incoming.dateTimeBegin;
        return true;
    }
    if (incoming.dateTimeBegin->timeIntervalSinceDate(*kept.dateTimeEnd) > kMergeGapSeconds) return false;
    kept.LessonNo = kept.LessonNo + "," + incoming.LessonNo;
    kept.dateTimeEnd = incoming.dateTimeEnd;
    return true;
}
