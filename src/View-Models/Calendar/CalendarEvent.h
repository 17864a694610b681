#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Object.h"
#include "Platform/Foundation/Value.h"

// One lesson of the student's schedule, as the course service lists it. Its four times keep the
// server's text with the school's zone " +0800" appended; the three dates are read from them.
// A lesson whose start cannot be read has no day, one whose end cannot be read has no end.
class CalendarEvent : public Object {
public:
    // Fills the fields whose keys the element has; the others stay empty.
    static std::shared_ptr<CalendarEvent> fromLesson(const Value& element);
    // "yyyy-MM-dd HH:mm:ss zzz" in the device's locale; nothing when the text does not read.
    static std::optional<Date> convertDateFromString(const std::string& text);

    std::string Id;
    // After a merge, the joined numbers ("3,4").
    std::string LessonNo;
    std::string SectBegin;
    std::string SectEnd;
    std::string ClassName;
    std::string ClassCode;
    std::string BeginDate;
    std::string EndDate;
    std::string PrintAddress;
    std::string PrintTime;
    std::string CourseCode;
    std::string CourseName;
    std::string Teachers;
    // 00:00 local of the day the lesson begins on.
    std::optional<Date> dateDay;
    std::optional<Date> dateTimeBegin;
    std::optional<Date> dateTimeEnd;

    std::string className() const override { return "CalendarEvent"; }
};

using CalendarEventPtr = std::shared_ptr<CalendarEvent>;
// Days with lessons: 00:00 local of the day to that day's lessons after merging.
using CalendarDatesToMark = std::map<Date, std::vector<CalendarEventPtr>>;
