#pragma once

#include <memory>
#include <vector>

#include "Platform/Foundation/Calendar.h"
#include "Platform/UIKit/UICollectionView.h"
#include "Platform/UIKit/UICollectionViewLayout.h"
#include "Platform/UIKit/UILabel.h"

// The parts of the month date picker (DatePickerView.h) that an app may subclass to choose sizes
// and colours: the weekday strip, the month header, the scrolling collection and its layout.
// Colours and sizes are virtual getters, read whenever the part lays itself out.

// The names of the weekdays over the months' columns, from the calendar's first weekday on.
class DatePickerDaysOfWeekView : public UIView {
public:
    DatePickerDaysOfWeekView(CGRect frame, const Calendar& calendar);

    virtual UIColor dayOfWeekLabelTextColor() const { return UIColor::blackColor(); }
    // Saturday and Sunday.
    virtual UIColor dayOffOfWeekLabelTextColor() const { return UIColor::grayColor(); }
    virtual UIFont dayOfWeekLabelFont() const { return UIFont::systemFontOfSize(10); }

    const std::vector<std::shared_ptr<UILabel>>& labels() const { return labels_; }

    void layoutSubviews() override;
    std::string className() const override { return "DatePickerDaysOfWeekView"; }

private:
    std::vector<std::shared_ptr<UILabel>> labels_;
    std::vector<int> weekdays_;
};

// The title over one month's block ("三月 2016" in Chinese).
class DatePickerMonthHeader : public UICollectionViewCell {
public:
    explicit DatePickerMonthHeader(CGRect frame);

    virtual UIColor monthLabelTextColor() const { return UIColor::blackColor(); }
    virtual UIColor currentMonthLabelTextColor() const { return UIColor::redColor(); }
    virtual UIFont monthLabelFont() const { return UIFont::systemFontOfSize(16); }

    std::shared_ptr<UILabel> dateLabel;
    bool isCurrentMonth = false;

    void show(Date firstOfMonth, const Calendar& calendar, bool currentMonth);

    void layoutSubviews() override;
    // Only its title shows.
    void describe(ScreenDescription& description) const override { (void)description; }
    std::string className() const override { return "DatePickerMonthHeader"; }
};

class DatePickerCollectionView : public UICollectionView {
public:
    using UICollectionView::UICollectionView;

    virtual UIColor pickerBackgroundColor() const { return UIColor::whiteColor(); }

    void layoutSubviews() override;
    std::string className() const override { return "DatePickerCollectionView"; }
};

// Months one below the other: each section is one month, its item 0 the month header and the
// items after it the days of its whole weeks, seven to a row.
class DatePickerCollectionViewLayout : public UICollectionViewLayout {
public:
    static constexpr CGFloat kItemSpacing = 2;

    // Seven columns with kItemSpacing between them: (width − 12) / 7, cut to a thousandth.
    CGFloat itemWidth() const;
    virtual CGSize selfItemSize() const;
    virtual CGFloat monthHeaderHeight() const { return 44; }

    void prepareLayout() override;
    CGSize collectionViewContentSize() const override { return contentSize_; }
    std::optional<UICollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        const NSIndexPath& indexPath) const override;
    bool shouldInvalidateLayoutForBoundsChange(CGRect newBounds) const override;

    std::string className() const override { return "DatePickerCollectionViewLayout"; }

private:
    std::vector<std::vector<CGRect>> frames_;
    CGSize contentSize_;
    CGSize preparedForSize_;
};
