/*
 * Draws one day page and handles taps on its lessons. The constructor lays 96 quarter-hour rows,
 * which stay for the cell's life; showEvents then replaces the lessons whenever the cell gets a
 * day. Each lesson finds its place by searching those rows and gets a visible block and a tap area
 * with the same frame. Once all are placed, tap areas with equal frames are set side by side, and
 * a tap goes to the delegate with the area's lesson.
 */
#include "Views/Calendar/DayCell.h"

#include <algorithm>
#include <string>

#include "Categories/ColorUtil.h"
#include "Categories/DateUtil.h"
#include "Categories/LabelUtil.h"

namespace {

constexpr int kMinutesPerLabel = 15;
constexpr CGFloat kBlockX = 50;
constexpr CGFloat kSharedTapX = 70;

std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

HourAndMinLabel::HourAndMinLabel(CGRect frame, int hour, int minute)
    : UILabel(frame), dateHourAndMin(dateWithHour(hour, minute)), hour(hour), minute(minute) {}

void HourAndMinLabel::showText() {
    setText(twoDigits(hour) + ":" + twoDigits(minute));
}

std::shared_ptr<HourAndMinLabel> ViewWithHourLines::labelWithAssignHourWithWidth(CGFloat width, Date date) {
    DateComponents parts = componentsOfDate(date);
    int hour = parts.hour.value_or(0), minute = parts.minute.value_or(0);
    // Four rows an hour, rounded down to the quarter: 13:50 is row 13 × 4 + 3 = 55, at y 687.5,
    // and its label says minute 45.
    CGFloat y = (hour * 4 + minute / kMinutesPerLabel) * kLabelHeight;
    return std::make_shared<HourAndMinLabel>(CGRectMake(0, y, width, kLabelHeight), hour,
                                             minute / kMinutesPerLabel * kMinutesPerLabel);
}

DayCell::DayCell(CGRect frame) : UICollectionViewCell(frame) {
    setBackgroundColor(UIColor::whiteColor());
    addLines();
}

void DayCell::addLines() {
    CGFloat width = frame().size.width;
    CGFloat y = 0;
    for (int hour = 0; hour < 24; ++hour) {
        for (int minute = 0; minute < 60; minute += kMinutesPerLabel) {
            auto label = std::make_shared<HourAndMinLabel>(
                CGRectMake(0, y, width, ViewWithHourLines::kLabelHeight), hour, minute);
            label->setTextColor(UIColor::grayColor());
            // Only full hours carry text and a line. The other rows stay blank but are needed by
            // addEvent to find quarter hours.
            if (minute == 0) {
                label->showText();
                label->setTextColor(UIColor::lightGrayColor());
                // Measured after showText, since the line starts 10 points right of the text. It
                // ends 10 points before the edge: a text 35 wide on a 374-point page gives x 45
                // and width 319.
                CGFloat textWidth = widthThatWouldFit(*label);
                CGFloat labelX = label->frame().origin.x;
                auto line = std::make_shared<UIView>(
                    CGRectMake(textWidth + labelX + 10, 6.25, width - labelX - textWidth - 20, 1));
                line->setBackgroundColor(lightGrayCustom());
                label->addSubview(line);
            }
            addSubview(label);
            arrayLabelsHourAndMin.push_back(label);
            y += ViewWithHourLines::kLabelHeight;
        }
    }
}

void DayCell::showEvents(const std::vector<CalendarEventPtr>* events) {
    addButtonsWithArray(events);
}

void DayCell::addButtonsWithArray(const std::vector<CalendarEventPtr>* events) {
    // Cells are reused, so the last day's blocks, tap areas and teal texts must go first, even
    // when the new day has no lessons.
    for (const auto& old : arrayButtonsEvents) old->removeFromSuperview();
    for (const auto& old : arrayViewsEventInfos) old->removeFromSuperview();
    for (const auto& label : arrayLabelsHourAndMin) label->setTextColor(UIColor::lightGrayColor());
    arrayButtonsEvents.clear();
    arrayViewsEventInfos.clear();
    if (!events) return;
    for (const CalendarEventPtr& event : *events) addEvent(event);
    // Has to wait for the last lesson, as the width of each share depends on how many lie in one
    // place.
    shareTapAreas();
}

void DayCell::addEvent(const CalendarEventPtr& event) {
    if (!event->dateTimeBegin || !event->dateTimeEnd) return;
    DateComponents begin = componentsOfDate(*event->dateTimeBegin);
    DateComponents end = componentsOfDate(*event->dateTimeEnd);
    int beginHour = begin.hour.value_or(0), beginMinute = begin.minute.value_or(0);
    int endHour = end.hour.value_or(0), endMinute = end.minute.value_or(0);
    CGFloat yBegin = 0, yEnd = 0;
    // A lesson from 9:20 to 10:40 starts in the 9:15 row (y 462.5) and ends in the 10:30 row (y
    // 525). The block then runs from 462.5 + 6.25 = 468.75 to 525 + 12.5 = 537.5.
    for (const auto& label : arrayLabelsHourAndMin) {
        CGRect frame = label->frame();
        int h = label->hour, m = label->minute;
        if (h == beginHour && m <= beginMinute && beginMinute < m + kMinutesPerLabel)
            yBegin = frame.origin.y + frame.size.height / 2;
        // Goes by whole hours, both ends included: a lesson that ends at 10:00 turns the text of
        // 10 teal as well.
        if (h >= beginHour && h <= endHour) label->setTextColor(calendarTealColor());
        if (h == endHour && m <= endMinute && endMinute < m + kMinutesPerLabel)
            yEnd = frame.origin.y + frame.size.height;
    }
    CGRect blockFrame = CGRectMake(kBlockX, yBegin, frame().size.width - 60, yEnd - yBegin);
    auto block = std::make_shared<EventView>(blockFrame, event);
    arrayViewsEventInfos.push_back(block);
    addSubview(block);

    auto tapArea = std::make_shared<CleanColourButton>(blockFrame);
    // The cell owns the button and the button its handler, so a strong pointer here would keep the
    // cell alive for good.
    std::weak_ptr<DayCell> weak = std::static_pointer_cast<DayCell>(shared_from_this());
    tapArea->addTarget(
        nullptr,
        [weak](const std::shared_ptr<UIControl>& sender) {
            if (auto self = weak.lock()) self->buttonAction(sender);
        },
        UIControlEventTouchUpInside);
    tapArea->setTitle("", UIControlStateNormal);
    tapArea->event = event;
    arrayButtonsEvents.push_back(tapArea);
    addSubview(tapArea);
}

// Groups by equal frames, which follow quarter-hour rows: 9:00 to 10:30 and 9:05 to 10:35 fall
// into one group. Lessons that overlap only in part keep their full width.
void DayCell::shareTapAreas() {
    std::vector<std::vector<std::shared_ptr<CleanColourButton>>> groups;
    for (const auto& tapArea : arrayButtonsEvents) {
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& g) { return g.front()->frame() == tapArea->frame(); });
        if (group == groups.end()) {
            groups.push_back({tapArea});
        } else {
            group->push_back(tapArea);
        }
    }
    // On a 374-point page 279 points are shared. Two lessons get 139.5 each, at x 70 and 209.5,
    // which leaves 25 points free on the right.
    CGFloat shared = frame().size.width - 95;
    for (const auto& group : groups) {
        if (group.size() < 2) continue;
        CGFloat width = shared / static_cast<CGFloat>(group.size());
        for (size_t j = 0; j < group.size(); ++j) {
            CGRect frame = group[j]->frame();
            group[j]->setFrame(CGRectMake(kSharedTapX + static_cast<CGFloat>(j) * width, frame.origin.y,
                                          width, frame.size.height));
        }
    }
}

void DayCell::buttonAction(const std::shared_ptr<UIControl>& sender) {
    button = std::dynamic_pointer_cast<CleanColourButton>(sender);
    auto delegate = protocol.lock();
    // Without a living delegate the tap is only remembered in `button`.
    if (button && delegate) delegate->showViewDetailsWithEvent(button->event, *this);
}
