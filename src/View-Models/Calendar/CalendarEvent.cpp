/*
 * Turns one entry of a lesson list into a CalendarEvent. Two tables pair keys with string members:
 * one set is copied as it is, the other gets the school's zone appended. The start and end are
 * then parsed from the stored texts, and the day is derived from the start.
 */
#include "View-Models/Calendar/CalendarEvent.h"

#include "Categories/DateUtil.h"
#include "Platform/Foundation/DateFormatter.h"

namespace {

// The service sends lesson times in the school's zone without saying so.
constexpr const char* kSchoolZone = "+0800";

// A text ending in "08:30:00" becomes one ending in "08:30:00 +0800", which supplies the zone that
// the pattern in convertDateFromString expects.
std::string withSchoolZone(const Value& time) {
    return time.string() + " " + kSchoolZone;
}

}  // namespace

std::optional<Date> CalendarEvent::convertDateFromString(const std::string& text) {
    return parseDate(text, "yyyy-MM-dd HH:mm:ss zzz");
}

std::shared_ptr<CalendarEvent> CalendarEvent::fromLesson(const Value& element) {
    auto event = std::make_shared<CalendarEvent>();
    struct TextField {
        const char* key;
        std::string CalendarEvent::*field;
    };
    static const TextField plain[] = {
        {"Id", &CalendarEvent::Id},
        {"LessonNo", &CalendarEvent::LessonNo},
        {"ClassName", &CalendarEvent::ClassName},
        {"ClassCode", &CalendarEvent::ClassCode},
        {"PrintAddress", &CalendarEvent::PrintAddress},
        {"PrintTime", &CalendarEvent::PrintTime},
        {"CourseCode", &CalendarEvent::CourseCode},
        {"CourseName", &CalendarEvent::CourseName},
        {"Teachers", &CalendarEvent::Teachers},
    };
    static const TextField times[] = {
        {"SectBegin", &CalendarEvent::SectBegin},
        {"SectEnd", &CalendarEvent::SectEnd},
        {"BeginDate", &CalendarEvent::BeginDate},
        {"EndDate", &CalendarEvent::EndDate},
    };
    // Anything but a dictionary gives a blank event rather than null, so callers can dereference
    // the result.
    if (!element.isDictionary()) return event;
    for (const auto& [key, field] : plain) {
        if (element.contains(key)) (*event).*field = element[key].string();
    }
    for (const auto& [key, field] : times) {
        if (element.contains(key)) (*event).*field = withSchoolZone(element[key]);
    }
    // Must follow the loop over times, since the parse needs the zone already appended.
    if (element.contains("SectBegin")) {
        event->dateTimeBegin = convertDateFromString(event->SectBegin);
        // The day is the device's, not the school's: 01:00 on the 2nd at +0800 is 17:00 on the 1st
        // in UTC, so a device on UTC files the lesson under the 1st.
        if (event->dateTimeBegin) event->dateDay = beginningOfDay(*event->dateTimeBegin);
    }
    if (element.contains("SectEnd")) event->dateTimeEnd = convertDateFromString(event->SectEnd);
    return event;
}
