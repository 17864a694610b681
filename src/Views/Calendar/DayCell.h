#pragma once

#include <memory>
#include <vector>

#include "Platform/UIKit/UICollectionViewCell.h"
#include "Platform/UIKit/UILabel.h"
#include "Views/Calendar/EventView.h"

class DayCell;

// Told when a lesson block of a day page is tapped.
class DayCellProtocol {
public:
    virtual ~DayCellProtocol() = default;
    virtual void showViewDetailsWithEvent(const CalendarEventPtr& event, DayCell& cell) = 0;
};

// One quarter-hour row of the hour grid; only its hour and minute are meant.
class HourAndMinLabel : public UILabel {
public:
    HourAndMinLabel(CGRect frame, int hour, int minute);

    const Date dateHourAndMin;
    const int hour;
    const int minute;

    // "%02ld:%02ld"
    void showText();

    std::string className() const override { return "HourAndMinLabel"; }
};

// The hour grid's measures: 96 quarter-hour rows of 12.5 points, 50 points an hour.
class ViewWithHourLines {
public:
    static constexpr int kLabelCount = 96;
    static constexpr CGFloat kLabelHeight = 12.5;

    static CGFloat totalHeight() { return kLabelCount * kLabelHeight; }
    // The row label of `date`'s quarter hour, as wide as `width`.
    static std::shared_ptr<HourAndMinLabel> labelWithAssignHourWithWidth(CGFloat width, Date date);
};

// One day page: the hour grid of a day with a tinted block and an invisible tap area per lesson.
// Blocks run from the middle of the quarter hour a lesson starts in to the bottom of the one it
// ends in, 50 points from the left; the hour texts of its hours turn teal. Lessons of exactly one
// time lie on top of each other and share the width between their tap areas.
class DayCell : public UICollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "CalendarDayCell_Identifier";

    explicit DayCell(CGRect frame);

    Date date;
    std::weak_ptr<DayCellProtocol> protocol;
    std::vector<std::shared_ptr<HourAndMinLabel>> arrayLabelsHourAndMin;
    std::vector<std::shared_ptr<CleanColourButton>> arrayButtonsEvents;
    std::vector<std::shared_ptr<EventView>> arrayViewsEventInfos;
    // The tap area tapped last.
    std::shared_ptr<CleanColourButton> button;

    // Null: the day has no lessons.
    void showEvents(const std::vector<CalendarEventPtr>* events);
    void addButtonsWithArray(const std::vector<CalendarEventPtr>* events);
    void buttonAction(const std::shared_ptr<UIControl>& sender);

    std::string className() const override { return "DayCell"; }

private:
    void addLines();
    // Places one lesson's block and tap area; nothing for a lesson without a start or an end.
    void addEvent(const CalendarEventPtr& event);
    void shareTapAreas();
};
