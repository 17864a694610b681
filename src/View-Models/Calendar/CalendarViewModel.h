#pragma once

#include <memory>
#include <vector>

#include "View-Models/BaseClass/KAVOViewModel.h"
#include "View-Models/Calendar/CalendarEvent.h"

// The schedule tab of the home screen ("课表"). Made with the services object and no parameters;
// asks the course service once for the student's lessons, groups them by local day and joins
// back-to-back lessons of one class. Failures show nothing: the schedule stays empty.
class CalendarViewModel : public KAVOViewModel {
public:
    // Posted once the lessons have been turned into records; no object.
    static constexpr const char* kDatesComeIn = "Calendar.request.DateComeIn";
    // Lessons of one class that start at most this long after the other's end are one block.
    static constexpr double kMergeGapSeconds = 1200;

    using KAVOViewModel::KAVOViewModel;

    // Every lesson of the reply, in reply order; a merged lesson stays here with the merged values.
    std::vector<CalendarEventPtr> courseData;
    // Shared with the day view, which reads later arrivals from the same map.
    std::shared_ptr<CalendarDatesToMark> datesToMark;

    void _initCourseDateAndDatesToMark();
    // Turns a lesson list into records, groups and merges them, publishes the days and posts
    // kDatesComeIn; anything but a non-zero code with a list does nothing.
    void handleLessons(int resultCode, const Value& payload);

    std::string className() const override { return "CalendarViewModel"; }

protected:
    void initialize() override;

private:
    // Joins `incoming` into `kept` (same class, same day) when one follows the other closely
    // enough; whether it did.
    static bool mergeInto(CalendarEvent& kept, const CalendarEvent& incoming);
};
