// Views that the terminal's tests lay out: a counter button, a list of rows alike and a long list.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/UIKit/ScreenDescription.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UISwitch.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UITableViewCell.h"

namespace TerminalFixtures {

// A counter as the study pages draw it: the number in a label of its own beside an icon, named
// by the icon while it shows a bare number, and printed with both.
class CounterButton : public UIButton {
public:
    CounterButton(CGRect frame, std::string count) : UIButton(frame), count_(std::move(count)) {
        auto label = std::make_shared<UILabel>(CGRectMake(30, 0, 30, frame.size.height));
        label->setText(count_);
        addSubview(label);
    }
    std::string accessibilityLabel() const override { return "zannoclick"; }
    void describe(ScreenDescription& description) const override {
        description.addLine("button " + quotedForDescription(count_) + " image \"zannoclick\"");
    }
    bool describesSubviews() const override { return false; }

private:
    std::string count_;
};

// Rows of lessons, each with a tick button and a reminder switch alike in every row; one row
// further down carries a switch of its own beside "消息免打扰".
class LessonList : public UITableViewDataSource, public UITableViewDelegate {
public:
    explicit LessonList(int count) : count_(count) {}

    int switchRow = -1;
    std::set<int> ticked;
    std::set<int> reminded;
    std::vector<int> picked;
    // How far down and up the list has been moved.
    CGFloat lowest = 0;
    CGFloat highest = 0;

    int tableViewNumberOfRowsInSection(UITableView&, int) override { return count_; }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath& at) override {
        int row = at.row;
        auto cell = std::make_shared<UITableViewCell>();
        auto label = std::make_shared<UILabel>(CGRectMake(15, 12, 150, 20));
        label->setText(row == switchRow ? "消息免打扰" : "第" + std::to_string(row) + "课");
        cell->contentView()->addSubview(label);
        auto tick = std::make_shared<UIButton>(CGRectMake(180, 4, 36, 36));
        tick->setImage(UIImage::imageNamed("button_unselected"), UIControlStateNormal);
        tick->addTarget(nullptr, [this, row](const auto&) { ticked.insert(row); }, UIControlEventTouchUpInside);
        cell->contentView()->addSubview(tick);
        auto reminder = std::make_shared<UISwitch>(CGRectMake(250, 7, 51, 31));
        reminder->setOn(reminded.count(row) > 0);
        reminder->addTarget(
            nullptr, [this, row](const auto&) { reminded.insert(row); }, UIControlEventValueChanged);
        cell->contentView()->addSubview(reminder);
        if (row != switchRow) addReminderLabel(*cell);
        return cell;
    }
    void tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& at) override { picked.push_back(at.row); }
    void scrollViewDidScroll(UIScrollView& scrollView) override {
        lowest = std::min(lowest, scrollView.contentOffset().y);
        highest = std::max(highest, scrollView.contentOffset().y);
    }

private:
    static void addReminderLabel(UITableViewCell& cell) {
        auto label = std::make_shared<UILabel>(CGRectMake(220, 12, 30, 20));
        label->setText("提醒");
        cell.contentView()->addSubview(label);
    }

    int count_;
};

// Classes in `sections` sections of `rowsEach` rows, each row a label "第<n>期" numbered down the
// list, with a side index of a title a section, as a long class list lays them out.
class PeriodList : public UITableViewDataSource, public UITableViewDelegate {
public:
    PeriodList(int sections, int rowsEach) : sections_(sections), rowsEach_(rowsEach) {}

    // Told each time the list scrolls.
    std::function<void()> scrolled;

    int numberOfSectionsInTableView(UITableView&) override { return sections_; }
    int tableViewNumberOfRowsInSection(UITableView&, int) override { return rowsEach_; }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&,
                                                                    const NSIndexPath& at) override {
        auto cell = std::make_shared<UITableViewCell>();
        cell->textLabel()->setText("第" + std::to_string(at.section * rowsEach_ + at.row) + "期");
        return cell;
    }
    std::vector<std::string> sectionIndexTitlesForTableView(UITableView&) override {
        std::vector<std::string> titles;
        for (int s = 0; s < sections_; ++s) titles.push_back(std::to_string(s));
        return titles;
    }
    void scrollViewDidScroll(UIScrollView&) override {
        if (scrolled) scrolled();
    }

private:
    int sections_;
    int rowsEach_;
};

// A plain list at `frame` in `to` whose rows `rows` gives and picks for.
template <class Rows>
std::shared_ptr<UITableView> addList(const std::shared_ptr<Rows>& rows, CGRect frame, const std::shared_ptr<UIView>& to) {
    auto table = std::make_shared<UITableView>(frame, UITableViewStyle::Plain);
    table->setDataSource(rows);
    table->setDelegate(rows);
    to->addSubview(table);
    return table;
}

}  // namespace TerminalFixtures
