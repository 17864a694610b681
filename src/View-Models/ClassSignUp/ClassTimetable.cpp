/*
 * Turns a flat list of class dictionaries into sections and titles in two passes. The first puts
 * each class into a group, keyed by weekday or period id, and there into one of three slots by its
 * starting hour. The second walks the groups, which an ordered map keeps in ascending key order,
 * and adds one section and one title for each, so the two lists match index for index.
 */
#include "View-Models/ClassSignUp/ClassTimetable.h"

#include <array>
#include <map>
#include <optional>

#include "Categories/DateUtil.h"
#include "Models/MyClassInfoModel.h"
#include "Platform/Foundation/Calendar.h"
#include "Utils/KAVOUtil.h"

namespace {

constexpr const char* kWeekdays[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期天"};
constexpr const char* kPeriodId = "PeriodId";
constexpr const char* kPeriod = "Period";
// Inclusive, as are the hours of 11:59: a class starting then is morning, one at 12:00 afternoon.
constexpr int kLastMorningHour = 11;
// Inclusive too: 16:59 is afternoon, 17:00 evening.
constexpr int kLastAfternoonHour = 16;

struct Slot {
    std::string beginTime;
    std::string endTime;
    Value::Dictionary bySubject;
};

struct Group {
    std::string title;
    std::array<std::optional<Slot>, 3> slots;
};

int slotOfHour(int hour) {
    if (hour <= kLastMorningHour) return 0;
    return hour <= kLastAfternoonHour ? 1 : 2;
}

// 1 Monday ... 7 Sunday; the calendar counts from Sunday.
int mondayFirstWeekday(int calendarWeekday) {
    // Sunday 1 becomes 7, Monday 2 becomes 1, Saturday 7 becomes 6.
    return calendarWeekday == 1 ? 7 : calendarWeekday - 1;
}

// Moves the times and classes out of the slot, which must not be read afterwards.
Value slotValue(int area, Slot& slot) {
    return Value::Dictionary{{TimetableSlot::dateArea, std::to_string(area)},
                             {TimetableSlot::beginTime, std::move(slot.beginTime)},
                             {TimetableSlot::endTime, std::move(slot.endTime)},
                             {TimetableSlot::data, std::move(slot.bySubject)}};
}

}  // namespace

ClassTimetable ClassTimetable::group(const Value::Array& classes, bool byPeriod) {
    DateFormatter dateText = dateFormatter("yyyy-MM-dd HH:mm:ss");
    DateFormatter clockText = dateFormatter("HH:mm");
    Calendar calendar = Calendar::currentCalendar();
    std::map<int64_t, Group> groups;
    for (const Value& offered : classes) {
        // A period id that fails Value's check is as missing as a null one: the class has no place.
        if (byPeriod && (offered[kPeriodId].isNull() || !offered[kPeriodId].numberAs<int64_t>())) continue;
        auto begin = dateText.dateFromString(offered[ClassKey::beginDate].string());
        auto end = dateText.dateFromString(offered[ClassKey::endDate].string());
        // Checked before the group is made, so a class left out leaves no empty section.
        if (!begin || !end) continue;

        DateComponents start = calendar.components(*begin);
        int64_t key = byPeriod ? offered[kPeriodId].integer() : mondayFirstWeekday(start.weekday.value_or(1));
        Group& group = groups[key];
        // Weekday keys run from 1 to 7 and the table from 0 to 6.
        if (group.title.empty()) group.title = byPeriod ? offered[kPeriod].string() : kWeekdays[key - 1];

        auto& slot = group.slots[slotOfHour(start.hour.value_or(0))];
        if (!slot) slot = Slot{clockText.stringFromDate(*begin), clockText.stringFromDate(*end), {}};
        Value copy = offered;
        copy.set(ClassKey::isSelected, 0);
        slot->bySubject[KAVOUtil::returnSujectByClassName(offered[ClassKey::name].string())].append(
            std::move(copy));
    }

    ClassTimetable timetable;
    for (auto& [key, group] : groups) {
        std::vector<Value> section;
        for (int area = 0; area < 3; ++area) {
            // An unused slot takes no row, so a row's position does not tell its time of day: a
            // day with evening classes alone has one row, with "dateArea" "2".
            if (group.slots[area]) section.push_back(slotValue(area, *group.slots[area]));
        }
        timetable.sections.push_back(std::move(section));
        timetable.titles.push_back(group.title);
    }
    return timetable;
}
