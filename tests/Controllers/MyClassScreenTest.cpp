/*
 * Checks the student's class screen, which holds three lists side by side, each loading the
 * classes of one status. Tests script a reply per status with answer(), then call open(), which
 * shows the screen and waits until the three requests were made and no list is loading. From there
 * they look at the placeholders, the cards' text and height, and the detail page a tapped card
 * opens. Lists are picked by their position on screen, which is not the same as the status number
 * they ask for.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Controllers/ClassPagesFixture.h"
#include "Controllers/MyClass/MyClassListViewControllers.h"
#include "Controllers/MyClass/MyClassViewController.h"
#include "Platform/UIKit/ScreenDescription.h"
#include "View-Models/MyClass/MyClassDetailViewModel.h"
#include "Views/MyClassTableViewCell.h"
#include "demo-school/SchoolServices.h"
#include "support/DeviceSettings.h"
#include "support/HostileNumbers.h"

namespace {

// The first day is a number and the last day a string, so both forms pass through the date
// reading. Both are milliseconds: 1441036800000 is 16:00 UTC on 31 August 2015, which is midnight
// on 1 September in Shanghai. Tests that check dates therefore fix the time zone first.
Value schoolClass(const std::string& name, const std::string& address = "青石坊校区 301 教室") {
    return Value::Dictionary{{"name", name},
                             {"code", "C1601"},
                             {"printTime", "每周六 09:00-11:00"},
                             {"printAddress", address},
                             {"capacity", "30"},
                             {"totalLessonCount", 16},
                             {"hasOutLessonCount", 6},
                             {"beginDate", 1441036800000},
                             {"endDate", "1451577600000"}};
}

// The student's classes, the reply of each status from `replies` ("0", "1", "2").
class MyClassScreenTest : public ClassPagesFixture {
protected:
    // The handler runs after this method has returned, so it keeps its own copy of the replies. A
    // status that is left out gets an empty list, not a failure.
    void answer(std::map<std::string, ScriptedReply> replies) {
        server.reply(SchoolServices::kClassListPath, "", [replies](const RecordedRequest& request) {
            auto found = replies.find(request.field("status").value_or(""));
            return found == replies.end() ? imReply(Value::Array{}) : found->second;
        });
    }

    // Waiting for the requests alone would be too early, as their replies may still be under way.
    // The count covers the whole test, so this fits a single opening per test.
    std::shared_ptr<MyClassViewController> open() {
        auto screen = std::make_shared<MyClassViewController>(create<MyClassViewModel>(app->services));
        show(screen);
        runUntil(
            [&] { return requestsTo(SchoolServices::kClassListPath).size() == 3 && !anyLoading(*screen); });
        return screen;
    }

    // Positions and statuses cross over: index 0 shows status "0", index 1 shows "2", the classes
    // not yet started, and index 2 shows "1". The cast is unchecked, so the index must be 0, 1 or
    // 2.
    static std::shared_ptr<MyClassListViewController> list(const MyClassViewController& screen,
                                                           size_t index) {
        return std::static_pointer_cast<MyClassListViewController>(screen.viewControllers()[index]);
    }
    static bool anyLoading(const MyClassViewController& screen) {
        for (size_t i = 0; i < 3; ++i) {
            bool running = false;
            // Reads the command's present state by taking one value and ending the subscription.
            // With no value delivered, the list counts as idle.
            list(screen, i)->viewModel()->requestDataCommand->executing().take(1).subscribeNext(
                [&](bool executing) { running = executing; });
            if (running) return true;
        }
        return false;
    }
};

}  // namespace

TEST_F(MyClassScreenTest, OpeningAsksForAllThreeStatusesAndOnlyTheNotStartedOnesInOrder) {
    answer({{"0", imReply(Value::Array{schoolClass("高一数学提高班")})}});
    auto screen = open();

    // Keeps a missing order apart from an empty one. As open() waits for exactly three requests,
    // three different keys also prove that no status was asked for twice.
    std::map<std::string, std::optional<std::string>> orderByStatus;
    for (const auto& request : requestsTo(SchoolServices::kClassListPath)) {
        EXPECT_EQ(request.field("studentCode"), kStudentCode);
        orderByStatus[request.field("status").value_or("")] = request.field("order");
    }
    EXPECT_EQ(orderByStatus, (std::map<std::string, std::optional<std::string>>{
                                 {"0", std::nullopt}, {"1", std::nullopt}, {"2", "asc"}}));
    EXPECT_EQ(screen->segmentedControl()->titleForSegmentAtIndex(1), "未开课");
    EXPECT_EQ(screen->navigationItem()->titleView(), screen->segmentedControl());
}

TEST_F(MyClassScreenTest, OnlyTheEmptyListSaysSoAndAFailedOneShowsTheOverlayInstead) {
    // The failing reply is for status "1", so it lands in the list at index 2, while the empty
    // reply for "2" lands at index 1.
    answer({{"0", imReply(Value::Array{schoolClass("高一数学提高班")})},
            {"1", broken()},
            {"2", imReply(Value::Array{})}});
    auto screen = open();

    EXPECT_TRUE(list(*screen, 0)->placeholder->isHidden());
    EXPECT_FALSE(list(*screen, 1)->placeholder->isHidden());
    EXPECT_EQ(list(*screen, 1)->placeholder->bacgroundLabel->text(), "暂无班级");
    EXPECT_TRUE(list(*screen, 2)->placeholder->isHidden());
    // A failed load leaves no data at all, unlike an empty reply, and that is why its placeholder
    // stays hidden.
    EXPECT_FALSE(list(*screen, 2)->viewModel()->dataSource.get());
    EXPECT_EQ(shownMessage(), "网络连接失败");
}

TEST_F(MyClassScreenTest, ACardShowsTheWholeClassItsAddressWithItsLabelAndALongNameMakesItTaller) {
    ScopedDeviceSettings shanghai("Asia/Shanghai");
    std::string longName(30, 'x');
    answer({{"0", imReply(Value::Array{schoolClass("高一数学提高班"),
                                       schoolClass("高一数学提高班" + longName)})}});
    auto screen = open();
    auto table = list(*screen, 0)->tableView();
    // The cell can be fetched only once the table has laid out its visible rows.
    table->window()->layoutNow();

    auto card = std::dynamic_pointer_cast<MyClassTableViewCell>(
        table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(card);
    ScreenDescription shown;
    card->describeTree(shown);
    EXPECT_EQ(shown.text(),
              "row 0.0\n"
              "  image \"circle_10\"\n"
              "  label \"数\"\n"
              "  label \"高一数学提高班\"\n"
              "  label \"C1601\"\n"
              "  label \"2015/09/01 - 2016/01/01\"\n"
              "  label \"每周六 09:00-11:00\"\n"
              "  label \"上课地点：青石坊校区 301 教室\"\n");
    // 17-point name within 320 − 78: one line of 20 points; the long one wraps to two.
    CGFloat shortCard =
        list(*screen, 0)->tableViewHeightForRowAtIndexPath(*table, NSIndexPath::indexPathForRow(0, 0));
    CGFloat longCard =
        list(*screen, 0)->tableViewHeightForRowAtIndexPath(*table, NSIndexPath::indexPathForRow(0, 1));
    // One line of the name gives 20 + 14 + 14 + 120 = 168 points; the second line adds 20 and
    // makes 188.
    EXPECT_EQ(shortCard, 20 + 14 + 14 + 120);
    EXPECT_EQ(longCard, shortCard + 20);
}

// A first day that is no time the clock can hold shows as a missing one does, never as 1970/01/01,
// and one that no double holds costs only itself: the other classes of the reply show.
TEST_F(MyClassScreenTest, AFirstDayThatIsNoTimeShowsAsAMissingOne) {
    ScopedDeviceSettings shanghai("Asia/Shanghai");
    Value::Array classes;
    for (const HostileNumber& hostile : hostileNumbers()) {
        // The name is the start of the number's own text, so a failing trace tells which number
        // broke the card.
        Value hostileClass = schoolClass(hostile.json.substr(0, 20));
        hostileClass.set("beginDate", hostile.mark());
        classes.push_back(hostileClass);
    }
    // An ordinary class goes last, to show that the bad dates before it do not cost the reply its
    // remaining classes.
    classes.push_back(schoolClass("高一数学提高班"));
    answer({{"0", hostileReply(imReply(classes))}});
    auto screen = open();
    // No message means the reply as a whole was accepted, not dropped as a failure.
    EXPECT_EQ(shownMessage(), "");
    auto table = list(*screen, 0)->tableView();
    ASSERT_EQ(table->numberOfSections(), static_cast<int>(classes.size()));
    for (int section = 0; section < static_cast<int>(classes.size()); ++section) {
        SCOPED_TRACE(classes[section]["name"].string());
        auto row = NSIndexPath::indexPathForRow(0, section);
        // There are more cards than fit the screen, and a row out of sight has no cell to fetch,
        // so each is scrolled into view and laid out first.
        table->scrollToRowAtIndexPath(row, UITableViewScrollPosition::Top, false);
        table->window()->layoutNow();
        auto card = std::dynamic_pointer_cast<MyClassTableViewCell>(table->cellForRowAtIndexPath(row));
        ASSERT_TRUE(card);
        EXPECT_EQ(card->titleLabel->text(), classes[section]["name"].string());
        // Every section but the last holds a bad first day: its start is left blank and the last
        // day still shows. The final section has both dates.
        EXPECT_EQ(card->classCycleLabel->text(), section + 1 < static_cast<int>(classes.size())
                                                     ? " - 2016/01/01"
                                                     : "2015/09/01 - 2016/01/01");
    }
}

TEST_F(MyClassScreenTest, TappingACardOpensItsClassWithTheCardsFields) {
    ScopedDeviceSettings shanghai("Asia/Shanghai");
    answer({{"0", imReply(Value::Array{schoolClass("高一数学提高班")})}});
    // Gives the detail page an answer to its own requests, as this test is about the fields handed
    // over and not about its materials.
    server.reply("/Index", ScriptedReply::json(Value::Dictionary{{"State", 0}}));
    auto screen = open();
    auto first = list(*screen, 0);
    first->tableViewDidSelectRowAtIndexPath(*first->tableView(), NSIndexPath::indexPathForRow(0, 0));
    runUntil([&] { return navigation()->viewControllers().size() == 2; });

    auto detail = std::dynamic_pointer_cast<MyClassDetailViewModel>(
        std::static_pointer_cast<KAVOViewController>(navigation()->topViewController())->viewModel());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->title.get(), "高一数学提高班");
    EXPECT_EQ(detail->classCode, "C1601");
    EXPECT_EQ(detail->printAddress, "青石坊校区 301 教室");
    // The detail gets the day as formatted text, not as the milliseconds of the reply, so this
    // check needs the Shanghai zone too.
    EXPECT_EQ(detail->beginTime, "2015/09/01");
    EXPECT_EQ(detail->capacity, "30");
    EXPECT_EQ(detail->hasOutLessonCount, 6);
    EXPECT_EQ(detail->totalLessonCount, 16);
}
