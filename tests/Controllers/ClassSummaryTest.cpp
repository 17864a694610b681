/*
 * Checks the summary card that the handle on a class page lowers over the page's list of
 * materials: what it shows, where its rows and map button lead, and how it keeps its place while
 * the list moves. The replies are scripted first, open() then shows the page and fills in the
 * people, and lower() taps the handle. The card asks for the class information itself, so a test
 * that changes that answer has to do so before lowering. Tapping the same handle again raises the
 * card.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "Controllers/ClassPagesFixture.h"
#include "Controllers/MyClass/MyClassDetailViewController.h"
#include "Controllers/MyTeachers/MyTeachersViewController.h"
#include "Platform/Components/CallRecorder.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/ListActions.h"
#include "Platform/UIKit/ScreenDescription.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "support/HostileNumbers.h"
#include "support/ValuePrinting.h"

namespace {

constexpr const char* kClassInfo = "/imserver/class/getclassinfo.do";

Value people(int count, const std::string& prefix) {
    Value::Array list;
    for (int i = 1; i <= count; ++i) {
        std::string id = prefix + std::to_string(i);
        list.push_back(
            Value::Dictionary{{"userId", id}, {"name", "人" + id}, {"portrait", "http://img/" + id}});
    }
    return list;
}

// The class C1601 on its screen, with its lesson time, dates and place, its first teachers and
// classmates already loaded.
class ClassSummaryTest : public ClassPagesFixture {
protected:
    void SetUp() override {
        ClassPagesFixture::SetUp();
        // One material and no statistics: nothing for the overlay to say over the handle.
        server.reply("/Index", courseReply(Value()));
        // Several operations share the /Index path. The one named here gets a material, while the
        // others fall to the reply without data above.
        server.reply("/Index", "GetClassStuffListByStudent",
                     courseReply(Value::Array{Value::Dictionary{{"FileId", 1}, {"FileName", "讲义"}}}));
        // The coordinates are strings here, so the card has to read numbers out of them before it
        // can offer the map.
        answerInfo(Value::Dictionary{{"code", "C1601"}, {"latitude", "31.2304"}, {"longitude", "121.4737"}});
    }

    void answerInfo(const Value& info) { server.reply(kClassInfo, imReply(info)); }

    // Fills the model before the screen is made from it. The two lists of people are set by hand
    // once the page's requests have gone out, so each test picks its own numbers of teachers and
    // classmates.
    std::shared_ptr<MyClassDetailViewController> open(int teachers, int classmates) {
        auto model = create<MyClassDetailViewModel>(app->services);
        model->classCode = "C1601";
        model->name = "高一数学提高班";
        model->capacity = "30";
        model->hasOutLessonCount = 6;
        model->totalLessonCount = 16;
        model->printTime = "每周六 09:00-11:00";
        model->beginTime = "2015/09/01";
        model->endTime = "2016/01/01";
        model->printAddress = "青石坊校区 301 教室";
        auto screen = std::make_shared<MyClassDetailViewController>(model);
        show(screen);
        runUntil([&] { return server.requestCount() >= 4; });
        model->setTeacherList(people(teachers, "t"));
        model->setClassmatesList(people(classmates, "s"));
        return screen;
    }

    // The class with thirty materials, a list that scrolls past a screen's height.
    std::shared_ptr<MyClassDetailViewController> openWithMaterialsPastTheScreen() {
        Value::Array materials;
        for (int i = 1; i <= 30; ++i)
            materials.push_back(Value::Dictionary{{"FileId", i}, {"FileName", "讲义" + std::to_string(i)}});
        // Has to be scripted before open(), as the page asks for its materials when it shows.
        server.reply("/Index", "GetClassStuffListByStudent", courseReply(materials));
        auto screen = open(1, 1);
        auto list = screen->tableView();
        // The screen is 568 high. Waiting for a longer scroll range than that makes sure that
        // going from one end of the list to the other moves everything that was in view out of it.
        runUntil([&] { return list->maximumContentOffset().y > list->minimumContentOffset().y + 568; });
        return screen;
    }

    // Uses the handle and waits for the class information the lowered card asks for.
    std::shared_ptr<PullAnimationView> lower(MyClassDetailViewController& screen) {
        // Counted before the tap, so that the wait below is for one new request: from 0 to 1 for a
        // first card, from 1 to 2 for a second.
        size_t asked = requestsTo(kClassInfo).size();
        EXPECT_TRUE(ScreenInspector::tapText("ring"));
        EXPECT_TRUE(screen.pullView);
        // The outer pullView is the panel laid over the list, the inner one the card inside it.
        auto card = screen.pullView->pullView;
        // A request is recorded before its answer has been taken in, so the count alone is not
        // enough; the card can be read once its content model is set.
        runUntil([&] { return requestsTo(kClassInfo).size() == asked + 1 && card->contentModel; });
        return card;
    }

    static size_t portraits(const ListView& row) { return row.portraitViews.size(); }
};

}  // namespace

TEST_F(ClassSummaryTest, TheCardShowsTheWholeClassFiveTeachersAndTheMapAndRingsAtNothingWithoutStatistics) {
    auto screen = open(6, 2);
    auto card = lower(*screen);

    ScreenDescription summary;
    card->firstView->describeTree(summary);
    // The whole text is compared, so a label too many or in another order fails as well. "6/16"
    // joins the lessons held and the total, and 30 is the capacity, all from the model that open()
    // filled.
    EXPECT_EQ(summary.text(),
              "image \"circle_10\"\n"
              "label \"数\"\n"
              "label \"C1601\"\n"
              "label \"课次 6/16 班级人数 30\"\n"
              "label \"高一数学提高班\"\n"
              "label \"每周六 09:00-11:00\"\n"
              "label \"2015/09/01 - 2016/01/01\"\n"
              "label \"青石坊校区 301 教室\"\n"
              "button image \"map\"\n");
    EXPECT_EQ(card->teacherList->titleLabel->text(), "授课老师");
    // Six teachers were given and five show, so the row has a limit; the two classmates below stay
    // under it and both show.
    EXPECT_EQ(portraits(*card->teacherList), 5u);
    EXPECT_EQ(card->studentList->titleLabel->text(), "同班同学");
    EXPECT_EQ(portraits(*card->studentList), 2u);
    EXPECT_TRUE(card->listClassStu->isHidden());
    EXPECT_FALSE(card->openMapButton->isHidden());
    // The reply without data to the statistics request has to read as zero on each ring.
    for (const auto& ring : card->percentageView->views) EXPECT_EQ(ring->persentageLabel->text(), "0%");
    EXPECT_EQ(requestsTo(kClassInfo)[0].field("classCode"), "C1601");
}

TEST_F(ClassSummaryTest, WithoutTeachersOneClassmatesRowTakesTheirPlace) {
    auto screen = open(0, 3);
    auto card = lower(*screen);

    // With no teachers, both usual rows hide and a third one, placed directly in the main view,
    // lists the classmates instead.
    EXPECT_TRUE(card->teacherList->isHidden());
    EXPECT_TRUE(card->studentList->isHidden());
    EXPECT_FALSE(card->listClassStu->isHidden());
    EXPECT_EQ(card->listClassStu->superview(), card->mainView);
    EXPECT_EQ(card->listClassStu->titleLabel->text(), "同班同学");
    EXPECT_EQ(portraits(*card->listClassStu), 3u);
    CGRect row = card->listClassStu->frame();
    EXPECT_EQ(row.origin.x, 10);
    EXPECT_EQ(row.origin.y, 207);
    // The margin of 10 on the left is kept on the right too, which leaves 300 of the screen's 320.
    EXPECT_EQ(row.size.width, 320 - 20);
    EXPECT_EQ(row.size.height, 82);
}

// So do coordinates that fail Value's check or lie off the earth: the map would open at a place
// made up of 0 or a clamped number.
TEST_F(ClassSummaryTest, MissingOrNullCoordinatesHideTheMap) {
    // These cover, in turn, both coordinates absent, one null, a latitude just past -90, a
    // longitude just past 180 given as a number, and words. Where only one coordinate is bad the
    // other is a good one, so a single bad value has to be enough to hide the map.
    std::vector<Value> infos = {Value::Dictionary{{"code", "C1601"}},
                                Value::Dictionary{{"latitude", Value()}, {"longitude", "121.4737"}},
                                Value::Dictionary{{"latitude", "-90.5"}, {"longitude", "121.4737"}},
                                Value::Dictionary{{"latitude", "31.2304"}, {"longitude", 181}},
                                Value::Dictionary{{"latitude", "north"}, {"longitude", "east"}}};
    // Each hostile number is tried once as the latitude and once as the longitude, beside a good
    // partner.
    for (const HostileNumber& hostile : hostileNumbers()) {
        infos.push_back(Value::Dictionary{{"latitude", hostile.value()}, {"longitude", "121.4737"}});
        infos.push_back(Value::Dictionary{{"latitude", "31.2304"}, {"longitude", hostile.value()}});
    }
    for (const Value& info : infos) {
        SCOPED_TRACE(toJsonString(info));
        // The answer must be in place before lower(), which sends the request for it.
        answerInfo(info);
        auto screen = open(1, 1);
        auto card = lower(*screen);
        EXPECT_TRUE(card->openMapButton->isHidden());
    }
}

TEST_F(ClassSummaryTest, TheHandleLowersRaisesAndLowersANewCardThatAsksAgain) {
    auto screen = open(1, 1);
    auto first = lower(*screen);
    ASSERT_TRUE(ScreenInspector::tapText("ring"));
    // The page lets go of the panel within the tap itself, without the loop being run.
    EXPECT_FALSE(screen->pullView);
    auto second = lower(*screen);
    // The first card is still held here, so its address cannot be reused and the comparison really
    // tells two cards apart.
    EXPECT_NE(first, second);
    // One request for each lowering; raising the card asks for nothing.
    EXPECT_EQ(requestsTo(kClassInfo).size(), 2u);
}

TEST_F(ClassSummaryTest, TheTeachersRowOpensTheClassesTeachersMarkedAsFromTheClass) {
    // The screen about to open needs its own list of teachers; the people that open() put in the
    // class model are not what answers it.
    server.reply("/imserver/teacher/getmyteacher.do", imReply(people(1, "t")));
    auto screen = open(1, 1);
    auto card = lower(*screen);
    ASSERT_TRUE(ScreenInspector::tap(card->teacherList));
    // The new screen is pushed on top of the class page, so the stack grows from one to two.
    runUntil([&] { return navigation()->viewControllers().size() == 2; });
    auto teachers = std::dynamic_pointer_cast<MyTeachersViewController>(navigation()->topViewController());
    ASSERT_TRUE(teachers);
    auto model = std::static_pointer_cast<MyTeachersViewModel>(teachers->viewModel());
    EXPECT_EQ(model->classCode, "C1601");
    EXPECT_EQ(model->resource, "2");
}

TEST_F(ClassSummaryTest, TheMapButtonHandsTheCoordinatesAndAddressToMaps) {
    auto screen = open(1, 1);
    screen->viewModel()->printAddress = "青石坊校区 301 教室";
    auto card = lower(*screen);
    // Drops whatever was recorded so far, so that the single call counted below is the tap's.
    CallRecorder::shared().clear();
    ASSERT_TRUE(ScreenInspector::tap(card->openMapButton));

    auto calls = CallRecorder::shared().calls("Maps");
    ASSERT_EQ(calls.size(), 1u);
    // The service sent strings, and Maps must be handed numbers.
    EXPECT_DOUBLE_EQ(calls[0].arguments["latitude"].number(), 31.2304);
    EXPECT_DOUBLE_EQ(calls[0].arguments["longitude"].number(), 121.4737);
    EXPECT_EQ(calls[0].arguments["addressDictionary"]["Street"].string(), "青石坊校区 301 教室");
}

TEST_F(ClassSummaryTest, ThePanelCoversWhatThePersonSeesOfTheListWhereverTheListIsScrolled) {
    auto screen = openWithMaterialsPastTheScreen();
    auto list = screen->tableView();
    // Below the navigation bar, down to the screen's bottom: the room the list keeps for its
    // footer is content, not something over what shows.
    ASSERT_GT(list->contentInset().bottom, 0);
    // In window coordinates, which is what converting to a null view gives. The bar ends at 64,
    // and 64 + 504 = 568 reaches the bottom of the screen.
    const CGRect seen{{0, 64}, {320, 504}};
    const CGFloat top = list->minimumContentOffset().y, end = list->maximumContentOffset().y;
    struct Case {
        const char* name;
        CGFloat lowered;
        CGFloat scrolledTo;
    };
    const Case cases[] = {
        {"lowered at the top, then the list scrolled to its end", top, end},
        {"lowered at the end, then the list scrolled to its top", end, top},
        {"lowered halfway", (top + end) / 2, (top + end) / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->setContentOffset({0, c.lowered});
        auto card = lower(*screen);
        EXPECT_EQ(screen->pullView->convertRectToView(screen->pullView->bounds(), nullptr), seen);
        EXPECT_TRUE(ScreenInspector::isReachable(card->classCodeLabel));

        list->setContentOffset({0, c.scrolledTo});
        // Carries out the layout that the new offset calls for, so the panel's frame is read after
        // it has followed the list.
        list->window()->layoutNow();

        EXPECT_EQ(screen->pullView->convertRectToView(screen->pullView->bounds(), nullptr), seen);
        EXPECT_TRUE(ScreenInspector::isReachable(card->classCodeLabel));
        ASSERT_TRUE(ScreenInspector::tapText("ring"));
        // The page drops its pullView at once, but the view itself can stay on top of the list a
        // while longer. Both must be gone, or the next case would meet the old panel.
        runUntil([&] { return !screen->pullView && list->subviews().back()->className() != "PullScrollView"; });
    }
}

TEST_F(ClassSummaryTest, TheLoweredPanelTakesTheSwipeAndStaysInViewAsTheListBehindItLoads) {
    auto screen = openWithMaterialsPastTheScreen();
    auto list = screen->tableView();
    const CGRect seen{{0, 64}, {320, 504}};
    // Counts the requests to /Index of whatever operation, so callers compare it with an earlier
    // count and not with a fixed number.
    auto pages = [&] { return requestsTo("/Index").size(); };
    struct Case {
        const char* name;
        // What the person does to the list; whether it asked for a page.
        std::function<void()> move;
        bool loadsAPage;
    };
    const Case cases[] = {
        {"pushed past its end", [] { EXPECT_TRUE(ScreenInspector::scrollToEnd()); }, false},
        {"pulled down to refresh", [] { EXPECT_TRUE(ScreenInspector::pullToRefresh()); }, false},
        // Pushed past its end just before the panel came down: the next page arrives under it.
        {"a page loaded", [] {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the scroll below, so that the page asked for just before the panel comes
        // down counts as new.
        size_t asked = pages();
        if (c.loadsAPage) ASSERT_TRUE(ScreenInspector::scrollToEnd());
        auto card = lower(*screen);
        // Read with the panel already down, so a later difference can only come from the move or
        // from what it set off.
        CGPoint before = list->contentOffset();

        c.move();
        // Until what the move set off has ended: no reply awaited, no animation under way.
        runUntil([&] {
            auto& loop = RunLoop::main();
            // A one-shot timer due within a second is taken for an animation still under way. One
            // further off does not hold up the wait, or a distant timer would keep it from ending.
            auto timer = loop.untilNextOneShotTimer();
            return (pages() > asked || !c.loadsAPage) && loop.awaitedWorkCount() == 0 &&
                   (!timer || *timer > std::chrono::seconds(1));
        });

        EXPECT_EQ(pages() > asked, c.loadsAPage);
        // An unchanged offset shows that the swipe did not get through to the list behind the
        // panel. In the loading case the list may move, so nothing is said of its offset.
        if (!c.loadsAPage) EXPECT_EQ(list->contentOffset(), before);
        EXPECT_EQ(screen->pullView->convertRectToView(screen->pullView->bounds(), nullptr), seen);
        EXPECT_TRUE(ScreenInspector::isReachable(card->teacherList->titleLabel));
        // One use of the handle raises what shows.
        ASSERT_TRUE(ScreenInspector::tapText("ring"));
        EXPECT_FALSE(screen->pullView);
        runUntil([&] { return list->subviews().back()->className() != "PullScrollView"; });
        // With the panel out of the list, the card's teachers heading must not be found on the
        // screen either.
        EXPECT_FALSE(ScreenInspector::findViewWithText("授课老师"));
    }
}
