#include "Models/Classes/MyClassModel.h"

#include "Categories/DateUtil.h"

namespace {

constexpr const char* kShownDay = "yyyy/MM/dd";

// Milliseconds since 1970, as a number or its text, as the day they fall on; a null reads as 0, as
// text that is no number does. A number that fails Value's check, or a time past the clock's range,
// is no day at all.
Value dayOfMilliseconds(const Value& value) {
    auto milliseconds = value.numberAs<double>();
    auto day = milliseconds ? Date::fromTimeIntervalSince1970(*milliseconds / 1000) : std::nullopt;
    if (!day) return Value();
    return dateFormatter(kShownDay).stringFromDate(*day);
}

// A service time text as the day it falls on; absent when it does not read.
Value dayOfTimeText(const Value& value) {
    auto date = dateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(value.string());
    if (!date) return Value();
    return dateFormatter(kShownDay).stringFromDate(*date);
}

}  // namespace

const JsonModelMapping& MyClassModel::mapping() {
    static const JsonModelMapping table =
        JsonModelMapping(
            {MODEL_PROPERTY(MyClassModel, name), MODEL_PROPERTY(MyClassModel, code),
             MODEL_PROPERTY(MyClassModel, printTime), MODEL_PROPERTY(MyClassModel, printAddress),
             MODEL_PROPERTY(MyClassModel, capacity), MODEL_PROPERTY(MyClassModel, totalLessonCount),
             MODEL_PROPERTY(MyClassModel, hasOutLessonCount), MODEL_PROPERTY(MyClassModel, beginDate),
             MODEL_PROPERTY(MyClassModel, endDate)},
            {{"name", "name"},
             {"code", "code"},
             {"printTime", "printTime"},
             {"printAddress", "printAddress"},
             {"capacity", "capacity"},
             {"totalLessonCount", "totalLessonCount"},
             {"hasOutLessonCount", "hasOutLessonCount"},
             {"beginDate", "beginDate"},
             {"endDate", "endDate"}})
            .transformer("beginDate", {.forward = dayOfMilliseconds})
            .transformer("endDate", {.forward = dayOfMilliseconds});
    return table;
}

const JsonModelMapping& MyClassForTeacher::mapping() {
    static const JsonModelMapping table =
        JsonModelMapping(
            {modelProperty<&MyClassForTeacher::itemClassName>("className"),
             MODEL_PROPERTY(MyClassForTeacher, classCode), MODEL_PROPERTY(MyClassForTeacher, printTime),
             MODEL_PROPERTY(MyClassForTeacher, printAddress), MODEL_PROPERTY(MyClassForTeacher, classStatus),
             MODEL_PROPERTY(MyClassForTeacher, beginDate), MODEL_PROPERTY(MyClassForTeacher, endDate)},
            {{"className", "ClassName"},
             {"classCode", "ClassCode"},
             {"printTime", "PrintTime"},
             {"printAddress", "PrintAddress"},
             {"classStatus", "ClassStatus"},
             {"beginDate", "BeginDate"},
             {"endDate", "EndDate"}})
            .transformer("beginDate", {.forward = dayOfTimeText})
            .transformer("endDate", {.forward = dayOfTimeText});
    return table;
}
