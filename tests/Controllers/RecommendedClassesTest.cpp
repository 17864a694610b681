/*
 * Checks how classes recommended in a chat message become rows in a student's cart. The tests open
 * the recommendation screen with a list of reminders, change the ticks by tapping, and confirm.
 * They then compare the stored MyClassRecord rows, the report sent to the server and the
 * navigation stack with what was ticked. One test needs no screen and checks only how a reminder
 * is converted into a class dictionary.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Controllers/ClassSignUp/ClassRemindSendedViewController.h"
#include "Controllers/ClassSignUp/ClassSignUpViewController.h"
#include "Models/MyClassCart.h"
#include "Models/Records/MyClassRecord.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UINavigationController.h"
#include "demo-school/DemoSchoolReplies.h"
#include "support/HomeFixture.h"

namespace {

using Codes = std::vector<std::string>;

// Carries a fee and a class status on purpose: the conversion test expects both to be left out of
// the resulting dictionary.
Value reminder(const std::string& code) {
    return Value::Dictionary{
        {"classCode", code}, {"className", code + "班"}, {"schoolId", 1},     {"teacherNames", "李老师"},
        {"hot", "hot"},      {"memberCount", 3},         {"normalCount", 30}, {"fee", 2400},
        {"classStatus", 2}};
}

// A signed-in student opening a teacher's recommendation from a chat.
class RecommendedClassesTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        signIn({});
        server.reply("/imserver/studentintentclass/add.do", DemoSchoolReplies::im(Value()));
        app = installDelegate(std::make_shared<UIViewController>());
        navigation = app->navigationControllerStack->topNavigationController();
    }

    // Returns null if another kind of screen ended up on top, so callers assert on the result. The
    // wait for a confirm button with a visible width makes sure that the screen is laid out before
    // a test taps it.
    std::shared_ptr<ClassRemindSendedViewController> open(const Value::Array& reminders) {
        app->services->pushViewModel(create<ClassRemindSendedViewModel>(app->services, reminders), false);
        auto screen =
            std::dynamic_pointer_cast<ClassRemindSendedViewController>(navigation->topViewController());
        if (screen) runUntil([&] { return screen->confirmButton->visibleRectInWindow().size.width > 0; });
        return screen;
    }

    // Toggles the tick of one class. The table gives each class a section of its own with a single
    // row, so the section number is the index of the class in the list.
    void tick(ClassRemindSendedViewController& screen, int section) {
        auto row = std::dynamic_pointer_cast<ClassRemindSendedTableViewCell>(
            screen.tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, section)));
        // A failed assertion here leaves only this helper, not the test that called it; the test
        // is still marked as failed.
        ASSERT_TRUE(row);
        ASSERT_TRUE(ScreenInspector::tap(row->selectButton));
    }

    // Confirms and waits for the cart screen that takes this one's place.
    std::shared_ptr<ClassSignUpViewController> confirm(ClassRemindSendedViewController& screen) {
        // EXPECT is used because the ASSERT macros return without a value and so can't stand in a
        // function that returns one.
        EXPECT_TRUE(ScreenInspector::tap(screen.confirmButton));
        std::shared_ptr<ClassSignUpViewController> cart;
        runUntil([&] {
            cart = std::dynamic_pointer_cast<ClassSignUpViewController>(navigation->topViewController());
            // The cart can be on top before its list is loaded. Waiting for the list as well lets
            // callers read its size straight away.
            return cart && cart->viewModel()->dataList.get();
        });
        return cart;
    }

    // Sorted so that comparisons don't depend on the order of the fetch. Duplicates are kept, so a
    // class stored twice would show up as two equal codes.
    static Codes storedCodes() {
        Codes codes;
        for (const auto& row : MyClassRecord::findByAttribute("myId", kUserId))
            codes.push_back(row->classcode);
        std::sort(codes.begin(), codes.end());
        return codes;
    }

    std::vector<std::string> intentReports() const {
        std::vector<std::string> reports;
        for (const auto& request : server.requests()) {
            // A report without the classCodes field is kept as an empty string, so it still counts
            // as one report.
            if (request.path == "/imserver/studentintentclass/add.do")
                reports.push_back(request.field("classCodes").value_or(""));
        }
        return reports;
    }

    std::shared_ptr<AppDelegate> app;
    UINavigationControllerPtr navigation;
};

}  // namespace

TEST(RecommendedClassDictionaryTest, EachReminderBecomesATwelveKeyClassWithItsDefaults) {
    Value full = ClassRemindSendedViewModel::classDictionary(reminder("C1701"));
    EXPECT_EQ(full.dictionary().size(), 12u);
    EXPECT_EQ(full["SchoolId"], Value("1"));
    EXPECT_EQ(full["TeacherNames"], Value("李老师"));
    EXPECT_EQ(full["Hot"], Value("hot"));
    EXPECT_EQ(full["MemberCount"], Value(3));
    // A converted class starts out ticked.
    EXPECT_EQ(full["IsSelected"], Value(1));
    EXPECT_FALSE(full.contains("Fee"));
    EXPECT_FALSE(full.contains("ClassStatus"));

    // Covers both ways a value can be lacking: schoolId is present but null and becomes "0", while
    // the other keys checked for defaults are missing altogether.
    Value bare = ClassRemindSendedViewModel::classDictionary(
        Value::Dictionary{{"classCode", "C9"}, {"schoolId", nullptr}});
    EXPECT_EQ(bare["ClassCode"], Value("C9"));
    EXPECT_EQ(bare["SchoolId"], Value("0"));
    EXPECT_EQ(bare["TeacherNames"], Value("暂无授课教师"));
    EXPECT_EQ(bare["Hot"], Value("other"));
    EXPECT_EQ(bare["NormalCount"], Value(0));
    EXPECT_EQ(bare["BeginDate"], Value(""));
}

TEST_F(RecommendedClassesTest, AllStartTickedAndSelectAllFollowsTheTicks) {
    auto screen = open({reminder("C1"), reminder("C2"), reminder("C3")});
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "推荐的班级");
    EXPECT_EQ(screen->viewModel()->selectedAmount.get(), 3);
    EXPECT_TRUE(screen->selectAllButton->isSelected());
    EXPECT_TRUE(screen->confirmButton->isEnabled());

    // Section 1 holds C2. Unticking it takes the amount from 3 to 2, which clears select all but
    // leaves confirm enabled, since at least one class is still ticked.
    tick(*screen, 1);
    EXPECT_EQ(screen->viewModel()->selectedAmount.get(), 2);
    EXPECT_FALSE(screen->selectAllButton->isSelected());
    EXPECT_TRUE(screen->confirmButton->isEnabled());
    EXPECT_EQ(screen->viewModel()->dataList.get()[1]["IsSelected"], Value(0));
    tick(*screen, 1);
    EXPECT_TRUE(screen->selectAllButton->isSelected());

    // With everything ticked, select all works as clear all: the amount drops to 0 and confirm is
    // disabled. The second tap ticks all three again.
    ASSERT_TRUE(ScreenInspector::tap(screen->selectAllButton));
    EXPECT_EQ(screen->viewModel()->selectedAmount.get(), 0);
    EXPECT_TRUE(screen->viewModel()->selectedIndexs.empty());
    EXPECT_FALSE(screen->selectAllButton->isSelected());
    EXPECT_FALSE(screen->confirmButton->isEnabled());
    ASSERT_TRUE(ScreenInspector::tap(screen->selectAllButton));
    EXPECT_EQ(screen->viewModel()->selectedAmount.get(), 3);
}

TEST_F(RecommendedClassesTest, ConfirmingStoresOnlyClassesNotInTheCartAndOpensTheCartInsteadOfItself) {
    // Puts C1 in the student's cart beforehand, so that confirming it again can be told apart from
    // adding a new class.
    save([](Context& context) {
        auto row = MyClassRecord::createEntity(context);
        row->myId = kUserId;
        row->classcode = "C1";
    });
    // The same class twice in one recommendation is stored once.
    auto screen = open({reminder("C3"), reminder("C1"), reminder("C2"), reminder("C2")});
    ASSERT_TRUE(screen);
    // Unticks C3, which leaves C1, C2 and C2. C1 is already stored and the second C2 is a repeat,
    // so the cart ends up with just C1 and C2.
    tick(*screen, 0);
    auto cart = confirm(*screen);
    ASSERT_TRUE(cart);
    EXPECT_EQ(storedCodes(), (Codes{"C1", "C2"}));
    EXPECT_EQ(cart->viewModel()->dataList.get()->size(), 2u);
    // The recommendation screen must be gone from the whole stack, not merely covered, so that
    // going back from the cart doesn't return to it.
    auto stack = navigation->viewControllers();
    EXPECT_EQ(std::count_if(stack.begin(), stack.end(),
                            [](const auto& screen) {
                                return screen->className() == "ClassRemindSendedViewController";
                            }),
              0);
    runUntil([&] { return !intentReports().empty(); });
    // The report names the ticked classes, not just the newly stored ones: C1 is included although
    // it was in the cart already, and C2 appears once. The list has a comma at both ends as well
    // as between the codes.
    EXPECT_EQ(intentReports(), std::vector<std::string>{",C1,C2,"});

    // Confirmed a second time, the same recommendation adds nothing.
    auto again = open({reminder("C1"), reminder("C2"), reminder("C3")});
    ASSERT_TRUE(again);
    ASSERT_TRUE(confirm(*again));
    // C3 was unticked in the first round and is ticked now, so it is the one row added; C1 and C2
    // stay single.
    EXPECT_EQ(storedCodes(), (Codes{"C1", "C2", "C3"}));
}

TEST_F(RecommendedClassesTest, TheClassesShowInTheOrderTheMessageGivesThem) {
    // The codes are given out of alphabetical order so that a screen that sorted them would fail
    // the comparison.
    auto screen = open({reminder("C3"), reminder("C1"), reminder("C2")});
    ASSERT_TRUE(screen);
    Codes shown;
    for (int section = 0; section < 3; ++section) {
        auto row = std::dynamic_pointer_cast<ClassRemindSendedTableViewCell>(
            screen->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, section)));
        ASSERT_TRUE(row) << section;
        shown.push_back(row->classNoLabel->text());
    }
    EXPECT_EQ(shown, (Codes{"C3", "C1", "C2"}));
}
