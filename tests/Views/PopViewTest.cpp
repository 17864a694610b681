/*
 * Checks the pop-up sheet of icon items by its exact geometry and by what taps on it do. The
 * fixture opens a sheet in the window with numbered items whose blocks record their index, and
 * with a complete block that counts closings. Tests then compare item frames, send taps by window
 * coordinates or resize a single item.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Views/PopView.h"
#include "support/WidgetFixture.h"

namespace {

class PopViewTest : public WidgetTest {
protected:
    // A sheet in the window with `count` items, each counting its taps.
    std::shared_ptr<PopView> openSheet(int64_t column, int count, std::optional<int64_t> popAmount = {}) {
        auto sheet = PopView::initPopViewWithColumn(column);
        if (popAmount) sheet->setPopAmount(popAmount);
        // Each block copies i, so it records its own item's index however far the loop has gone.
        for (int i = 0; i < count; ++i) {
            sheet->addIcon(UIImage::imageNamed("icon"), "item " + std::to_string(i),
                           [this, i] { taps.push_back(i); });
        }
        sheet->setCompleteBlock([this] { ++closes; });
        sheet->showInView(window);
        return sheet;
    }

    std::vector<int> taps;
    int closes = 0;
};

struct GridCase {
    const char* name;
    int64_t column;
    int count;
    std::optional<int64_t> popAmount;
    std::vector<CGPoint> origins;
};

// Items are 70 by 90, placed 110 apart across and 100 apart down. Two columns take 110 + 70 = 180,
// leaving (320 - 180) / 2 = 70 on each side; three take 290, leaving 15. A pop amount of 1 centres
// the item at (320 - 70) / 2 = 125, where one column alone gives 105.
TEST_F(PopViewTest, PlacesItemsInTheGridOfItsColumns) {
    const std::vector<GridCase> cases = {
        {"two columns", 2, 3, {}, {{70, 30}, {180, 30}, {70, 130}}},
        {"no column count means two", 0, 2, {}, {{70, 30}, {180, 30}}},
        {"three columns", 3, 4, {}, {{15, 30}, {125, 30}, {235, 30}, {15, 130}}},
        {"one column sits left of the centre", 1, 1, {}, {{105, 30}}},
        {"a single item centred", 2, 1, 1, {{125, 30}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sheet = openSheet(c.column, c.count, c.popAmount);
        ASSERT_EQ(sheet->items.size(), c.origins.size());
        for (size_t i = 0; i < c.origins.size(); ++i) {
            EXPECT_EQ(sheet->items[i]->frame(), CGRectMake(c.origins[i].x, c.origins[i].y, 70, 90));
        }
        // The content ends 30 below the last item: 130 + 90 + 30 = 250 for three items in two
        // columns.
        EXPECT_EQ(sheet->contentSize().height, std::floor(CGRectGetMaxY(sheet->items.back()->frame()) + 30));
        sheet->disAppear();
    }
}

TEST_F(PopViewTest, SitsBelowTheBarsOnATranslucentWhiteSheet) {
    auto sheet = openSheet(2, 0);
    EXPECT_EQ(sheet->frame(), CGRectMake(0, 64, 320, 568 - 64));
    EXPECT_EQ(sheet->backgroundColor(), UIColor::colorWithWhite(1, 0.8));
    EXPECT_EQ(sheet->contentSize().height, 30);
}

TEST_F(PopViewTest, AnItemRunsOnlyItsBlockAndTheGapClosesTheSheet) {
    auto sheet = openSheet(2, 2);
    // The centre of item 1, whose origin (180, 30) in the sheet lies 64 further down in the
    // window.
    window->sendTap(CGPointMake(180 + 35, 64 + 30 + 45));
    EXPECT_EQ(taps, std::vector<int>{1});
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(sheet->superview(), window);

    // Below the items, which end at 64 + 30 + 90 = 184 in the window.
    window->sendTap(CGPointMake(160, 64 + 300));
    EXPECT_EQ(taps, std::vector<int>{1});
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(sheet->superview(), nullptr);
}

TEST_F(PopViewTest, ShowingInNoViewDoesNothing) {
    auto sheet = PopView::initPopViewWithColumn(2);
    sheet->showInView(nullptr);
    EXPECT_EQ(sheet->superview(), nullptr);
}

TEST_F(PopViewTest, AnItemKeepsItsProportionAndScalesItsTitle) {
    auto item = PopControl::iconWithIcon(UIImage::imageNamed("icon"), "订阅");
    item->layoutIfNeeded();
    EXPECT_EQ(item->iconImageView()->frame(), CGRectMake(5, 5, 60, 60));
    EXPECT_EQ(item->titleLabel()->frame(), CGRectMake(0, 65, 70, 25));
    EXPECT_EQ(item->titleLabel()->font().pointSize(), 14);

    // The width decides: the given height of 10 gives way to 50 * 90 / 70 = 64.29, and the title's
    // font shrinks in the same ratio, from 14 to 10.
    item->setFrame(CGRectMake(0, 0, 50, 10));
    EXPECT_EQ(item->frame().size.width, 50);
    EXPECT_NEAR(item->frame().size.height, 64.29, 0.01);
    EXPECT_EQ(item->titleLabel()->font().pointSize(), 10);
}

}  // namespace
