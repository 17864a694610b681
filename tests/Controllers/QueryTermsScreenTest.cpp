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
        server.reply("/Class", kClassSearch,
                     ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", Value::Array{}}}));
        app = installDelegate(std::make_shared<UIViewController>());
        auto navigation = app->navigationControllerStack->topNavigationController();
        auto model = create<QueryTermsChooseViewModel>(app->services);
        app->services->pushViewModel(model, false);
        screen = std::dynamic_pointer_cast<QueryTermsChooseViewController>(navigation->topViewController());
        ASSERT_TRUE(screen);
        runUntil([&] { return !model->campusArray.empty(); });
    }

    void TearDown() override {
        if (screen && screen->customWindow) screen->customWindow->hide();
        HomeFixture::TearDown();
    }

    std::optional<RecordedRequest> classSearch() const {
        for (const auto& request : server.requests()) {
            if (request.operation() == kClassSearch) return request;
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
    EXPECT_EQ(screen->pickerView->visibleRectInWindow(), CGRectMake(0, 64, 320, 568 - 64))
        << "the panel shows whole, below the navigation bar";

    ASSERT_TRUE(ScreenInspector::tapText("优才")) << ScreenInspector::describeScreen();
    EXPECT_TRUE(ScreenInspector::screenDescription().contains("wheel row \"优才\" selected"));
    ASSERT_TRUE(ScreenInspector::tapText("确定"));
    EXPECT_EQ(screen->gradeLabel->text(), "优才");
    runUntil([&] { return screen->customWindow->isHidden(); });

    screen->selectedAddress("安平校区");
    ASSERT_TRUE(ScreenInspector::tap(screen->confirmButton));
    runUntil([&] { return classSearch().has_value(); });
    EXPECT_EQ(classSearch()->field("grade"), "优才");
    EXPECT_EQ(classSearch()->field("areaCode"), "A01");
}
