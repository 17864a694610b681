/*
 * Checks a one-column picker wheel through the screen, by tapping and dragging it, and through
 * code. One object supplies the rows and also records the selections it is told about, so the
 * tests can tell a user's choice from one made in code. Each test hides its window at the end,
 * because the inspector looks at whatever is on the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/UIKit/ListActions.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UIPickerView.h"
#include "Platform/UIKit/UIWindow.h"

namespace {

class Wheel : public UIPickerViewDataSource, public UIPickerViewDelegate {
public:
    int numberOfComponentsInPickerView(UIPickerView&) override { return 1; }
    int pickerViewNumberOfRowsInComponent(UIPickerView&, int) override {
        return static_cast<int>(titles.size());
    }
    std::optional<std::string> pickerViewTitleForRow(UIPickerView&, int row, int) override {
        return titles[row];
    }
    void pickerViewDidSelectRow(UIPickerView&, int row, int) override { told.push_back(row); }

    // Tests change this list directly and then call reloadAllComponents so that the picker takes
    // up the new rows.
    std::vector<std::string> titles{"暑假", "秋季"};
    // Rows reported as selected, in order; a selection made in code must leave it as it was.
    std::vector<int> told;
};

}  // namespace

TEST(UIPickerViewTest, ATappedRowTurnsTheWheelAndTellsTheDelegateWhileSelectingInCodeDoesNot) {
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 568));
    window->makeKeyAndVisible();
    auto wheel = std::make_shared<Wheel>();
    auto picker = std::make_shared<UIPickerView>(CGRectMake(0, 300, 320, 200));
    picker->setDataSource(wheel);
    picker->setDelegate(wheel);
    window->addSubview(picker);
    picker->reloadAllComponents();
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);

    ASSERT_TRUE(ScreenInspector::tapText("秋季"));
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    EXPECT_EQ(wheel->told, std::vector<int>{1});
    EXPECT_TRUE(ScreenInspector::screenDescription().contains("wheel row \"秋季\" selected"));

    // Turns the wheel back to row 0 without telling the delegate, so told still has just the
    // tapped row 1 further down.
    picker->selectRow(0, 0, true);
    wheel->titles.push_back("寒假");
    picker->reloadAllComponents();
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    EXPECT_EQ(picker->numberOfRowsInComponent(0), 3);
    EXPECT_EQ(wheel->told, std::vector<int>{1});
    // Row 7 does not exist among three rows; the request is ignored and the selection stays at 0.
    picker->selectRow(7, 0, true);
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    window->setHidden(true);
}

TEST(UIPickerViewTest, EveryRowOfAWheelLongerThanThePickerIsReachedByTapOrDrag) {
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 568));
    window->makeKeyAndVisible();
    auto wheel = std::make_shared<Wheel>();
    wheel->titles.clear();
    for (int i = 0; i < 30; ++i) wheel->titles.push_back("第" + std::to_string(i + 1) + "周");
    auto picker = std::make_shared<UIPickerView>(CGRectMake(0, 368, 320, 200));
    picker->setDataSource(wheel);
    picker->setDelegate(wheel);
    window->addSubview(picker);
    picker->reloadAllComponents();

    // The selected row sits in the middle with the rows around it; the rest are out of sight.
    auto shown = ScreenInspector::screenDescription();
    EXPECT_TRUE(shown.contains("wheel row \"第1周\" selected")) << shown.text();
    EXPECT_TRUE(shown.contains("wheel row \"第4周\"")) << shown.text();
    EXPECT_FALSE(shown.contains("第6周")) << shown.text();

    // From the last row back to the first and on to the last again, each tapped by its text.
    std::vector<int> order;
    // The first tap asks for row 29 while row 0 is selected, so its text is far out of sight. The
    // 30 rows down and 29 back up make 59 taps, each of which must be reported once.
    for (int row = 29; row >= 0; --row) order.push_back(row);
    for (int row = 1; row < 30; ++row) order.push_back(row);
    for (int row : order) {
        ASSERT_TRUE(ScreenInspector::tapText(wheel->titles[row])) << wheel->titles[row];
        EXPECT_EQ(picker->selectedRowInComponent(0), row);
        ASSERT_FALSE(wheel->told.empty());
        EXPECT_EQ(wheel->told.back(), row);
    }
    EXPECT_EQ(wheel->told.size(), order.size()) << "each tap tells once";
    shown = ScreenInspector::screenDescription();
    EXPECT_TRUE(shown.contains("wheel row \"第30周\" selected")) << shown.text();
    EXPECT_FALSE(shown.contains("wheel row \"第1周\"")) << shown.text();

    // A drag lets the wheel come to rest on the row nearest the middle.
    auto turning = ScreenInspector::frontScrollView();
    ASSERT_TRUE(turning);
    // The wheel rests on row 29, so dragging back 10.4 row heights ends at 18.6, and the nearest
    // row is 19. A drag reports its selection just as a tap does.
    ASSERT_TRUE(turning->dragTo({0, turning->contentOffset().y - 10.4 * UIPickerView::kRowHeight}));
    EXPECT_EQ(picker->selectedRowInComponent(0), 19);
    EXPECT_EQ(wheel->told.back(), 19);
    // Pulling at the top brings the wheel to its first row, and scrolling to the end brings it to
    // its last, index 29.
    ASSERT_TRUE(ScreenInspector::pullToRefresh());
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    ASSERT_TRUE(ScreenInspector::scrollToEnd());
    EXPECT_EQ(picker->selectedRowInComponent(0), 29);
    EXPECT_TRUE(ScreenInspector::screenDescription().contains("wheel row \"第30周\" selected"));
    window->setHidden(true);
}
