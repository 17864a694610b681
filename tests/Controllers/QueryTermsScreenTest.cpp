/*
 * Drives the search conditions screen by taps and checks that what is picked on the wheels reaches
 * the labels and the class search request. SetUp scripts the server's replies, pushes the screen
 * through the services object and waits for the campus list. The tests then pick entries, confirm,
 * and read the recorded request back through classSearch.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Controllers/ClassSignUp/QueryTermsChooseViewController.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UINavigationController.h"
#include "support/HomeFixture.h"

namespace {

constexpr const char* kClassSearch = "GetWTFClassList";

// The search conditions pushed over an empty first screen of a signed-in student, with one campus.
class QueryTermsScreenTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        signIn({});
        server.reply("/Area", "GetAreaListBySchoolId",
                     ScriptedReply::json(Value::Dictionary{
                         {"State", 1},
                         {"Error", ""},
                         {"Data", Value::Array{Value::Dictionary{{"Code", "A01"}, {"Name", "安平校区"}}}}}));
        // An empty class list is enough, because the tests look at the request sent and not at the
        // classes returned.
        server.reply("/Class", kClassSearch,
                     ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", Value::Array{}}}));
        app = installDelegate(std::make_shared<UIViewController>());
        auto navigation = app->navigationControllerStack->topNavigationController();
        auto model = create<QueryTermsChooseViewModel>(app->services);
        app->services->pushViewModel(model, false);
        screen = std::dynamic_pointer_cast<QueryTermsChooseViewController>(navigation->topViewController());
        ASSERT_TRUE(screen);
        // Tests choose the campus by its name and expect its code, A01, in the request, so the
        // list pairing the two must have arrived before they start.
        runUntil([&] { return !model->campusArray.empty(); });
    }

    void TearDown() override {
        // A test that stops at a failed assertion can leave the picker's window showing. The null
        // checks matter because TearDown also runs when SetUp failed before the screen or its
        // window existed.
        if (screen && screen->customWindow) screen->customWindow->hide();
        HomeFixture::TearDown();
    }

    // The first class search among the requests from the `from`th on.
    std::optional<RecordedRequest> classSearch(size_t from = 0) const {
        auto requests = server.requests();
        // A request count taken before a tap is the index of the first request after it. With 5
        // requests recorded, passing 5 skips indexes 0 to 4; a value at or past the end gives
        // nullopt.
        for (size_t i = from; i < requests.size(); ++i) {
            if (requests[i].operation() == kClassSearch) return requests[i];
        }
        return std::nullopt;
    }

    std::shared_ptr<AppDelegate> app;
    std::shared_ptr<QueryTermsChooseViewController> screen;
};

}  // namespace

TEST_F(QueryTermsScreenTest, TheLastGradeOfTheWheelIsChosenByTapAndReachesTheSearch) {
    ASSERT_TRUE(ScreenInspector::tapText("初一"));
    ASSERT_TRUE(screen->pickerView);
    runUntil([&] { return ScreenInspector::isReachable(screen->pickerView->confirmButton); });
    // The bars take the top 64 points of a 568 point high screen, which leaves 504 for the panel.
    EXPECT_EQ(screen->pickerView->visibleRectInWindow(), CGRectMake(0, 64, 320, 568 - 64))
        << "the panel shows whole, below the navigation bar";

    ASSERT_TRUE(ScreenInspector::tapText("优才")) << ScreenInspector::describeScreen();
    EXPECT_TRUE(ScreenInspector::screenDescription().contains("wheel row \"优才\" selected"));
    ASSERT_TRUE(ScreenInspector::tapText("确定"));
    EXPECT_EQ(screen->gradeLabel->text(), "优才");
    // The picker's window must be gone before the screen's own confirm button is tapped below.
    runUntil([&] { return screen->customWindow->isHidden(); });

    screen->selectedAddress("安平校区");
    ASSERT_TRUE(ScreenInspector::tap(screen->confirmButton));
    runUntil([&] { return classSearch().has_value(); });
    // The grade travels as the text shown on the wheel, the campus as its code.
    EXPECT_EQ(classSearch()->field("grade"), "优才");
    EXPECT_EQ(classSearch()->field("areaCode"), "A01");
}

TEST_F(QueryTermsScreenTest, EachQuarterAndGradeOfTheWheelsSearchesForItself) {
    struct Case {
        const char* quarter;
        const char* quarterCode;
        const char* grade;
    };
    // Both rounds use the same screen, so the second also shows that a new choice replaces the old
    // one: Quarter must go from 3 to 2.
    const Case cases[] = {{"秋季", "3", "高二"}, {"暑假", "2", "初二"}};
    auto navigation = screen->navigationController();
    screen->selectedAddress("安平校区");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quarter);
        for (auto [button, entry] : {std::pair{screen->timeButton, c.quarter}, std::pair{screen->gradeButton, c.grade}}) {
            ASSERT_TRUE(ScreenInspector::tap(button));
            runUntil([&] { return ScreenInspector::isReachable(screen->pickerView->confirmButton); });
            ASSERT_TRUE(ScreenInspector::tapText(entry)) << ScreenInspector::describeScreen();
            ASSERT_TRUE(ScreenInspector::tap(screen->pickerView->confirmButton));
            runUntil([&] { return screen->customWindow->isHidden(); });
        }
        EXPECT_EQ(screen->timeLabel->text(), c.quarter);
        EXPECT_EQ(screen->gradeLabel->text(), c.grade);

        size_t before = server.requests().size();
        ASSERT_TRUE(ScreenInspector::tap(screen->confirmButton));
        runUntil([&] { return server.requests().size() > before && classSearch(before).has_value(); });
        EXPECT_EQ(classSearch(before)->field("Quarter"), c.quarterCode);
        EXPECT_EQ(classSearch(before)->field("grade"), c.grade);
        // The pop has to wait for the screen that the search opens. Popped too early, this screen
        // would still be on top, and the late push would cover it during the next round.
        runUntil([&] { return navigation->topViewController() != screen; });
        navigation->popToViewController(screen, false);
    }
}
