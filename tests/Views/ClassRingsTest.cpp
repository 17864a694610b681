/*
 * Checks the three progress rings of a class, from the counts in a reply to the drawn arcs. A
 * reply becomes a model, classSharesOf turns the model into shares where 1 is the whole, and
 * PercentageView turns shares into labels and arcs. The two steps are tested apart first and then
 * together, on numbers that cannot be used.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Models/Classes/MyClassDownModel.h"
#include "Views/PercentageView.h"
#include "support/HostileNumbers.h"
#include "support/WidgetFixture.h"

namespace {

using ClassRingsTest = WidgetTest;

constexpr double kPi = std::numbers::pi;

std::shared_ptr<MyClassDownModel> statisticsModel(const Value& json) {
    return JsonModel::modelOfClass<MyClassDownModel>(json);
}

}  // namespace

TEST_F(ClassRingsTest, SharesAreCountsOfTheirTotalsAndTheTestPercentage) {
    struct Case {
        const char* name;
        Value json;
        double documents;
        double videos;
        double tests;
    };
    // A total of 0 gives a share of 0 rather than a division, and 7 of 5 stays 1.4, since the ring
    // does the limiting to 100%. The expected values are float divisions because 2.0f / 3.0f
    // differs from 2.0 / 3.0 by more than EXPECT_DOUBLE_EQ allows.
    const std::vector<Case> cases = {
        {"two of three", Value::Dictionary{{"ResCount", 3}, {"ResReadCount", 2}}, 2.0f / 3.0f, 0, 0},
        {"none to read",
         Value::Dictionary{{"ResCount", 0},
                           {"ResReadCount", 4},
                           {"VideoCount", 5},
                           {"VideoViewCount", 7},
                           {"ExamPercent", "87.5"}},
         0, 7.0f / 5.0f, 0.875},
        {"text counts", Value::Dictionary{{"ResCount", "4"}, {"ResReadCount", "1"}, {"ExamPercent", 100}},
         0.25, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClassShares shares = classSharesOf(statisticsModel(c.json).get());
        EXPECT_DOUBLE_EQ(shares.documents, c.documents);
        EXPECT_DOUBLE_EQ(shares.videos, c.videos);
        EXPECT_DOUBLE_EQ(shares.tests, c.tests);
    }
    // A null model is accepted and gives zero shares.
    ClassShares none = classSharesOf(nullptr);
    EXPECT_EQ(none.documents + none.videos + none.tests, 0);
}

TEST_F(ClassRingsTest, EachRingShowsItsCutPercentageAndDrawsItsArc) {
    struct Case {
        double share;
        const char* label;
        bool drawn;
        double start;
        double end;
    };
    // Percentages are cut, not rounded: 87.5 gives 87. A partial arc starts at the top, -kPi / 2,
    // and goes counterclockwise; for 0.875 it ends at -kPi / 4, having covered 7/8 of the circle.
    // By that formula a full ring would end where it starts, so it runs from 0 to 2 * kPi instead.
    // Zero or less draws no arc.
    const std::vector<Case> cases = {
        {2.0 / 3.0, "66%", true, -kPi / 2, (1 - 2.0f / 3.0f) * 2 * kPi - kPi / 2},
        {7.0 / 5.0, "100%", true, 0, 2 * kPi},
        {0.875, "87%", true, -kPi / 2, 0.125 * 2 * kPi - kPi / 2},
        {1.0, "100%", true, 0, 2 * kPi},
        {-0.2, "-20%", false, 0, 0},
        {0, "0%", false, 0, 0},
        // A percent no int holds fails Value's check: a missing one.
        {-1e18, "0%", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PercentageView row(CGRect{{0, 0}, {320, 120}});
        row.setDatas({c.share, 0, 0});
        const auto& ring = *row.views[0];
        EXPECT_EQ(ring.persentageLabel->text(), c.label);
        const auto& path = ring.circleView->progressLayer->path;
        ASSERT_EQ(path.has_value(), c.drawn);
        if (!c.drawn) continue;
        ASSERT_EQ(path->arcs().size(), 1u);
        const auto& arc = path->arcs()[0];
        EXPECT_NEAR(arc.startAngle, c.start, 1e-6);
        EXPECT_NEAR(arc.endAngle, c.end, 1e-6);
        EXPECT_FALSE(arc.clockwise);
        EXPECT_DOUBLE_EQ(arc.radius, (100 - 3 - 35) / 2.0);
        EXPECT_DOUBLE_EQ(arc.center.x, 50);
        EXPECT_DOUBLE_EQ(arc.center.y, 50);
    }
}

TEST_F(ClassRingsTest, ThreeCaptionedRingsStandAtEqualGaps) {
    PercentageView row(CGRect{{0, 0}, {320, 120}});
    std::vector<double> xs;
    std::vector<std::string> captions;
    for (const auto& ring : row.views) {
        xs.push_back(ring->frame().origin.x);
        captions.push_back(ring->textLabel->text());
        EXPECT_EQ(ring->frame().size.width, 100);
        EXPECT_EQ(ring->circleView->trackLayer->lineWidth, 3);
        EXPECT_FALSE(ring->circleView->trackLayer->fillColor);
        EXPECT_EQ(ring->circleView->progressLayer->lineCap, "round");
    }
    // Three rings of 100 leave 20 of the 320 points, four gaps of 5, so each ring starts 105 after
    // the one before. At 400 the gap is 25 and the step 125, which puts the third at 275.
    EXPECT_EQ(xs, (std::vector<double>{5, 110, 215}));
    EXPECT_EQ(captions, (std::vector<std::string>{"资料查看率", "视频查看率", "测试完成率"}));

    row.setFrame(CGRect{{0, 0}, {400, 120}});
    row.layoutSubviews();
    EXPECT_EQ(row.views[2]->frame().origin.x, 25 + 2 * 125);
}

// A test percentage or a count the school sends that fails Value's check is a missing one, and so is
// a ring's percent that fails it as an int: its ring shows 0%, never a share made of an infinite,
// clamped, wrapped or rounded-off number.
TEST_F(ClassRingsTest, AHostilePercentageOrCountIsAMissingOne) {
    for (const HostileNumber& hostile : hostileNumbers()) {
        SCOPED_TRACE(hostile.json);
        ClassShares shares = classSharesOf(
            statisticsModel(Value::Dictionary{{"ResCount", 4}, {"ResReadCount", hostile.value()}}).get());
        EXPECT_DOUBLE_EQ(shares.documents, static_cast<float>(hostile.whole) / 4.0f);
    }
    // Counts that are whole numbers, yet make a share whose percent no int holds.
    ClassShares huge = classSharesOf(
        statisticsModel(Value::Dictionary{{"ResCount", 1}, {"ResReadCount", -INT64_MAX}}).get());
    // The share is about -9.2e18, and a hundred times that is far outside an int.
    PercentageView hugeRow(CGRect{{0, 0}, {320, 120}});
    hugeRow.setDatas({huge.documents, huge.videos, huge.tests});
    EXPECT_EQ(hugeRow.views[0]->persentageLabel->text(), "0%");
    // 1e308, -1e308 and "1e39" are finite as doubles but beyond a float, whose largest value is
    // about 3.4e38; the others are text for no finite number. They all have to give a share of 0
    // and then a third ring at 0%.
    for (const char* percent :
         {"1e308", "-1e308", R"("NaN")", R"("Infinity")", R"("-Infinity")", R"("1e39")"}) {
        SCOPED_TRACE(percent);
        ClassShares shares =
            classSharesOf(statisticsModel(Value::Dictionary{{"ExamPercent", *parseJson(percent)}}).get());
        EXPECT_EQ(shares.tests, 0);
        PercentageView row(CGRect{{0, 0}, {320, 120}});
        row.setDatas({shares.documents, shares.videos, shares.tests});
        EXPECT_EQ(row.views[2]->persentageLabel->text(), "0%");
    }
}
