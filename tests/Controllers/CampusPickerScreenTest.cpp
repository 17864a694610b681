/*
 * Builds the campus list from four names, checks the rows, their cells and the empty footer, then
 * taps a row and expects a single pop.
 */
#include <gtest/gtest.h>

#include "Controllers/ClassSignUp/AddressAreaChooseViewController.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Views/AddressAreaChooseTableViewCell.h"
#include "support/RecordingServices.h"
#include "support/WidgetFixture.h"

namespace {

class CampusPickerScreenTest : public WidgetTest {
protected:
    std::shared_ptr<RecordingServices> services = std::make_shared<RecordingServices>();
};

TEST_F(CampusPickerScreenTest, EachRowShowsItsCampusInItsOwnCellAndNoLinesFollowTheLast) {
    auto screen = std::make_shared<AddressAreaChooseViewController>(create<AddressAreaChooseViewModel>(
        services, Value::Array{"安平校区", "白沙校区", "滨江校区", "中山校区"}));
    window->setRootViewController(std::make_shared<UINavigationController>(screen));
    auto table = screen->tableView();
    table->layoutIfNeeded();

    // A table view fills the space below its last row with separator lines unless it has a footer;
    // one of height 0 stops them without taking room.
    auto footer = table->tableFooterView();
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->frame().size.height, 0);
    // Rows are grouped by the first letter of the name's pinyin: A holds 安平, B holds 白沙 and 滨江, Z
    // holds 中山. So 滨江 is row 1 of section 1.
    const std::pair<NSIndexPath, const char*> rows[] = {
        {NSIndexPath::indexPathForRow(0, 0), "安平校区"},
        {NSIndexPath::indexPathForRow(1, 1), "滨江校区"},
        {NSIndexPath::indexPathForRow(0, 2), "中山校区"},
    };
    for (const auto& [indexPath, name] : rows) {
        SCOPED_TRACE(name);
        auto cell = std::dynamic_pointer_cast<AddressAreaChooseTableViewCell>(table->cellForRowAtIndexPath(indexPath));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->reuseIdentifier(), "AddressAreaChooseTableViewCell");
        EXPECT_EQ(cell->addressNameLabel->text(), name);
        EXPECT_EQ(table->rectForRowAtIndexPath(indexPath).size.height, 44);
    }
    ASSERT_TRUE(table->tapRowAtIndexPath(NSIndexPath::indexPathForRow(1, 1)));
    EXPECT_EQ(services->labels(), std::vector<std::string>{"pop"});
}

}  // namespace
