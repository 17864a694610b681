#include <gtest/gtest.h>

#include <string>
#include <vector>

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

    std::vector<std::string> titles{"暑假", "秋季"};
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

    picker->selectRow(0, 0, true);
    wheel->titles.push_back("寒假");
    picker->reloadAllComponents();
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    EXPECT_EQ(picker->numberOfRowsInComponent(0), 3);
    EXPECT_EQ(wheel->told, std::vector<int>{1});
    picker->selectRow(7, 0, true);
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    window->setHidden(true);
}
