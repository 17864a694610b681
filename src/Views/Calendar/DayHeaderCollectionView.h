#pragma once

#include <memory>

#include "Platform/Foundation/Calendar.h"
#include "Platform/UIKit/UICollectionViewFlowLayout.h"
#include "Views/Calendar/DayHeaderCell.h"

// Told before the week strip changes the current date: by a tapped day (with that day) or by a
// swipe (with the date before the change).
class DayHeaderCollectionViewProtocol {
public:
    virtual ~DayHeaderCollectionViewProtocol() = default;
    virtual void daySelected(Date date) = 0;
};

// The week strip of the day view: pages of seven day buttons, Sunday to Saturday, over the weeks
// of the current date's month with one week before and one after. Item r shows day r − 6 − b of
// the month, b being the days of its first week before its 1st. A tap makes that day current; a
// swipe moves the current date seven days, keeping its time of day.
class DayHeaderCollectionView : public UICollectionView {
public:
    explicit DayHeaderCollectionView(CGRect frame);

    // The device's calendar with the strip's weeks, Sunday to Saturday whatever the locale's first
    // weekday: the strip's pages and the weekday names over them are both laid out by it.
    static Calendar weekCalendar();

    std::weak_ptr<DayHeaderCollectionViewProtocol> protocol;
    CGFloat lastContentOffset = 0;
    bool boolGoPrevious = false;
    bool boolGoNext = false;

    static int numberOfItems();
    static Date dateOfItem(int item);
    // Shows the Sunday-to-Saturday week of `date`, a day of the current date's month.
    void scrollToDate(Date date);
    void dayButton(const std::shared_ptr<UIControl>& sender);

    bool touchesShouldCancelInContentView(const std::shared_ptr<UIView>& view) const override;

    std::string className() const override { return "DayHeaderCollectionView"; }

private:
    class Days;
    void swipeEnded();

    std::shared_ptr<Days> days_;
};

// The week strip's layout: one page per week, the days edge to edge.
class CustomDayCollectionViewFlowLayout : public UICollectionViewFlowLayout {
public:
    CustomDayCollectionViewFlowLayout();
    CGSize collectionViewContentSize() const override;
    std::optional<UICollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        const NSIndexPath& indexPath) const override;
    std::string className() const override { return "CustomDayCollectionViewFlowLayout"; }
};
