/*
 * Turns a class's weekly or daily schedule into dated lessons and display texts. The first call of
 * firstAsked fixes the day that all day counts start from, and lessons works out each date from
 * it. The span, the status and the count of past lessons are all derived from that list, which is
 * rebuilt on each call.
 */
#include "demo-school/DemoSchoolLessons.h"

#include <cstdio>

#include "Platform/Foundation/Calendar.h"

namespace {

constexpr int kBreakMinutes = 10;

std::string hours(int beginHour, int beginMinute, int endHour, int endMinute) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d-%02d:%02d", beginHour, beginMinute, endHour, endMinute);
    return text;
}

Date dayFromFirstAsk(int days) {
    Calendar calendar = Calendar::currentCalendar();
    return calendar.dateByAddingComponents({.day = days}, calendar.startOfDay(DemoSchool::firstAsked()));
}

}  // namespace

namespace DemoSchool {

const Date& firstAsked() {
    static const Date date = Date::now();
    return date;
}

int weekdayFromFirstAsk(int days) {
    return Calendar::currentCalendar().weekday(dayFromFirstAsk(days));
}

std::string ClassTimes::printTime() const {
    static const char* const kWeekdays[] = {"日", "一", "二", "三", "四", "五", "六"};
    // Weekdays count from 1 for Sunday, hence the minus one: 7 gives "每周六".
    std::string day = weekday == kEveryDay ? "每天" : std::string("每周") + kWeekdays[weekday - 1];
    return day + " " + hours(beginHour, beginMinute, endHour, endMinute);
}

std::string ClassTimes::timetableDay() const {
    static const char* const kTitles[] = {"星期天", "星期一", "星期二", "星期三",
                                          "星期四", "星期五", "星期六"};
    return weekday == kEveryDay ? "" : kTitles[weekday - 1];
}

std::vector<Lesson> ClassTimes::lessons() const {
    Calendar calendar = Calendar::currentCalendar();
    // Moves forward to the class's weekday, six days at most. A weekday outside 0 to 7 would never
    // match, and the loop would not end.
    int first = firstDay;
    while (weekday != kEveryDay && weekdayFromFirstAsk(first) != weekday) ++first;
    int step = weekday == kEveryDay ? 1 : kDaysPerWeek;
    int begin = beginHour * 60 + beginMinute;
    // Takes the breaks off the day's hours and shares out the rest: 09:00-11:00 with two lessons
    // gives (120 - 10) / 2 = 55 minutes, so 09:00-09:55 and 10:05-11:00.
    int minutes = (endHour * 60 + endMinute - begin - (lessonsADay - 1) * kBreakMinutes) / lessonsADay;
    std::vector<Lesson> list;
    for (int day = 0; day < days; ++day) {
        DateComponents date = calendar.components(dayFromFirstAsk(first + day * step));
        // The wall clock's time of that day, whatever daylight saving does.
        auto at = [&](int minute) {
            date.hour = minute / 60;
            date.minute = minute % 60;
            return calendar.dateFromComponents(date);
        };
        for (int lesson = 0; lesson < lessonsADay; ++lesson) {
            int from = begin + lesson * (minutes + kBreakMinutes);
            list.push_back({at(from), at(from + minutes)});
        }
    }
    return list;
}

// Needs at least one lesson, so days and lessonsADay must be 1 or more.
Lesson ClassTimes::span() const {
    std::vector<Lesson> all = lessons();
    return {all.front().begin, all.back().end};
}

int64_t ClassTimes::status() const {
    Lesson whole = span();
    Date now = Date::now();
    if (now < whole.begin) return kNotStarted;
    return now > whole.end ? kFinished : kInClass;
}

int64_t ClassTimes::lessonsBeforeFirstAsk() const {
    // Midnight of the first day, so a lesson held earlier that same day is not counted.
    Date today = dayFromFirstAsk(0);
    int64_t held = 0;
    for (const Lesson& lesson : lessons()) held += lesson.begin < today ? 1 : 0;
    return held;
}

}  // namespace DemoSchool
