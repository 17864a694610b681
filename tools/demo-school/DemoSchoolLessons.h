#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Foundation/Date.h"

// When a class of the demo school meets: every week on its weekday, or every day, at the same
// hours, for a number of lesson days from its first. Days are counted from the first time any list
// asked, so that every list that names a class (hers, the lessons, the teachers' pages, the
// catalogue) gives the same days whenever the demo runs, and a class has a lesson on every day its
// card and its first and last day give.
namespace DemoSchool {

struct Lesson {
    Date begin;
    Date end;
};

// A class's status as the school's services give it.
inline constexpr int64_t kInClass = 0;
inline constexpr int64_t kFinished = 1;
inline constexpr int64_t kNotStarted = 2;

struct ClassTimes {
    static constexpr int kEveryDay = 0;
    // 1 Sunday to 7 Saturday, in the device's zone; kEveryDay for a class that meets daily.
    int weekday;
    int beginHour, beginMinute, endHour, endMinute;
    // Its first lesson day: the first of its days on or after this many days from the first ask.
    int firstDay;
    int days;
    // Lessons back to back on each day, sharing its hours with ten minutes between them.
    int lessonsADay = 1;

    // "每周六 09:00-11:00", "每天 08:30-10:30".
    std::string printTime() const;
    // Its weekday as the enrolment timetable titles it: "星期六".
    std::string timetableDay() const;
    // Every lesson, in the order they are held.
    std::vector<Lesson> lessons() const;
    // The first lesson's start and the last one's end.
    Lesson span() const;
    // By its first and last lesson, now.
    int64_t status() const;
    // How many lessons began before the day of the first ask.
    int64_t lessonsBeforeFirstAsk() const;
};

// The moment the school was first asked about its classes; the days above count from it.
const Date& firstAsked();
// The weekday (1 Sunday to 7 Saturday) of the day `days` from the first ask.
int weekdayFromFirstAsk(int days);

}  // namespace DemoSchool
