#pragma once

#include <memory>

#include "Platform/UIKit/UICollectionViewFlowLayout.h"
#include "View-Models/Calendar/CalendarEvent.h"
#include "Views/Calendar/DayCell.h"

// Told after a swipe of the day pages has moved the current date.
class DayCollectionViewProtocol {
public:
    virtual ~DayCollectionViewProtocol() = default;
    virtual void updateHeader() = 0;
};

// The horizontal day pages of the current date's month: 7 × N + 14 pages (N the month's week
// rows), page i showing day i − 6 of the month (rolling into the neighbouring months), each page
// exactly one width wide. A swipe, however far, moves the current date by exactly one day.
class DayCollectionView : public UICollectionView {
public:
    // Whatever layout it is given, it pages with its own.
    explicit DayCollectionView(CGRect frame);

    std::shared_ptr<CalendarDatesToMark> dictEvents;
    std::weak_ptr<DayCollectionViewProtocol> protocol;
    CGFloat lastContentOffset = 0;
    bool boolGoPrevious = false;
    bool boolGoNext = false;

    // The page number of a day of the current date's month.
    static int pageOfDay(int day) { return day + 6; }
    static int numberOfPages();
    static Date dateOfPage(int page);

    std::string className() const override { return "DayCollectionView"; }

private:
    class Pages;
    void swipeEnded();

    std::shared_ptr<Pages> pages_;
};

// The day pages' layout: one page per width, the content exactly that many widths.
class DayCollectionViewFlowLayout : public UICollectionViewFlowLayout {
public:
    DayCollectionViewFlowLayout();
    CGSize collectionViewContentSize() const override;
    std::string className() const override { return "DayCollectionViewFlowLayout"; }
};
