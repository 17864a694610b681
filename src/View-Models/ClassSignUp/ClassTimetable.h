#pragma once

#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "View-Models/BaseClass/KAVOTableViewModel.h"

// The catalogue's classes as a timetable: one section per weekday of the first lesson (Monday
// first) or, by period, per "PeriodId" ascending; in each up to three slots, morning, afternoon
// and evening, each {"dateArea", "beginTimeArea", "endTimeArea", "data": subject key -> classes}.
// A slot's times are those of the first class placed in it. Dates are read in the device's zone;
// a class whose dates do not parse, or by period whose "PeriodId" is null or a number that fails
// Value's check, has no place and is left out. Every class placed is a copy with "IsSelected" 0.
//
//   auto timetable = ClassTimetable::group(reply["Data"].array(), /*byPeriod=*/false);
//   timetable.titles;   // {"星期一", "星期三"}
struct ClassTimetable {
    KAVOSections sections;
    std::vector<std::string> titles;

    static ClassTimetable group(const Value::Array& classes, bool byPeriod);
};

namespace TimetableSlot {
inline constexpr const char* dateArea = "dateArea";
inline constexpr const char* beginTime = "beginTimeArea";
inline constexpr const char* endTime = "endTimeArea";
inline constexpr const char* data = "data";
}  // namespace TimetableSlot
