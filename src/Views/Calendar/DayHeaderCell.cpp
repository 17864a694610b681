/*
 * Builds one day of the week strip and sets its look. The cell passes its date and mark on to the
 * button, and the button works out its colours from that date, so setDate has to come before
 * setSelected. Marking changes the dot and the button's description, not the title or circle.
 */
#include "Views/Calendar/DayHeaderCell.h"

#include "Categories/ColorUtil.h"
#include "Categories/DateUtil.h"

namespace {

// Loaded once, by the first button, and shared by all.
const std::shared_ptr<UIImage>& circleImage(bool today) {
    // Both images load on the first call, whichever is asked for, so the constructor's one call
    // covers both.
    static const std::shared_ptr<UIImage> black = UIImage::imageNamed("blackCircle");
    static const std::shared_ptr<UIImage> red = UIImage::imageNamed("redCircle");
    return today ? red : black;
}

}  // namespace

DayHeaderButton::DayHeaderButton(CGRect frame) : UIButton(frame) {
    circleImage(false);
    imageView()->setContentMode(UIViewContentMode::ScaleAspectFit);
    setBackgroundColor(lighterGrayCustom());
    setContentMode(UIViewContentMode::ScaleAspectFit);
}

void DayHeaderButton::setSelected(bool selected) {
    DateComponents day = componentsOfDate(date);
    if (selected) {
        setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
        setBackgroundImage(circleImage(isTheSameDateTheCompA(day, componentsOfCurrentDate())),
                           UIControlStateNormal);
        return;
    }
    setTitleColor(isWeekend(day.weekday.value_or(0)) ? UIColor::grayColor() : UIColor::blackColor(),
                  UIControlStateNormal);
    // Cells are reused, so a circle left from an earlier day has to be taken off.
    setBackgroundImage(nullptr, UIControlStateNormal);
}

std::string DayHeaderButton::stateSuffix() const {
    return UIButton::stateSuffix() + (marked ? " marked" : "");
}

DayHeaderCell::DayHeaderCell(CGRect frame) : UICollectionViewCell(frame) {
    CGFloat w = frame.size.width, h = frame.size.height;
    button = std::make_shared<DayHeaderButton>(CGRectMake(0, 2, w, h - 10));
    addSubview(button);
    // Corner radius 3 makes the 6-point square a round dot, centred at the bottom, 2 points under
    // the button, which ends at h − 8.
    datesToMark = std::make_shared<UIView>(CGRectMake(w / 2 - 3, h - 6, 6, 6));
    datesToMark->layer().cornerRadius = 3;
    datesToMark->setClipsToBounds(true);
    addSubview(datesToMark);
}

void DayHeaderCell::setDate(Date date) {
    date_ = date;
    button->date = date;
}

void DayHeaderCell::setIsDateToMark(bool marked) {
    isDateToMark_ = marked;
    button->marked = marked;
    datesToMark->setBackgroundColor(marked ? calendarTealColor() : UIColor::clearColor());
}
