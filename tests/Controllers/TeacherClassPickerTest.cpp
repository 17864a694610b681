/*
 * Covers choosing classes by teacher, from grouping teachers under letters to the ticked classes
 * arriving in the cart. The first test calls the sorting and grouping functions directly; the
 * others walk the screens from cart to teacher list to a teacher's two class tabs, with scripted
 * school replies. Each step taps a text or button and then waits for the next screen and its data,
 * since the lists arrive through the main loop. Ticks from both tabs share one count and one
 * confirm button, which sends the classes to the cart and returns there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Controllers/ClassSignUp/ClassSignUpViewController.h"
#include "Controllers/ClassSignUp/MyTeacherClassViewController.h"
#include "Controllers/ClassSignUp/MyTeacherListViewController.h"
#include "Models/Records/MyClassRecord.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UINavigationController.h"
#include "demo-school/DemoSchoolReplies.h"
#include "support/HomeFixture.h"
#include "support/TextLists.h"

namespace {

using Letters = std::vector<std::string>;
// Used both to script the reply and to find the recorded requests, so the two cannot drift apart.
constexpr const char* kTeacherClasses = "GetClassListFilterByTeacherCode";

// The school number 7 and the teacher's code come back as fields of the class requests, where the
// tab test checks them.
Value teacherNamed(const std::string& name, const std::string& code = "T1") {
    return Value::Dictionary{{"name", name}, {"code", code}, {"schoolId", 7}, {"portrait", ""}};
}

// The code also forms the name, so "A" is called "A班", and the code alone identifies a class in
// the cart.
Value hotClass(const std::string& code) {
    return Value::Dictionary{{"ClassCode", code}, {"ClassName", code + "班"}, {"Hot", "hot"}};
}

// Reduces the sections to plain names that can be compared and printed. No value at all gives no
// sections, and a teacher without a name gives an empty text. Every entry must hold a MyTeacher,
// as the result of the cast is used without a check.
std::vector<Texts> sectionNames(const std::optional<KAVOSections>& sections) {
    std::vector<Texts> names;
    for (const auto& section : sections.value_or(KAVOSections{})) {
        names.emplace_back();
        for (const Value& teacher : section)
            names.back().push_back(teacher.objectAs<MyTeacher>()->name.value_or(""));
    }
    return names;
}

}  // namespace

TEST(TeacherLettersTest, TeachersAreGroupedByFirstLetterInTheOrderTheSortMeetsThem) {
    // Letters and sections run in parallel: the letter at an index heads the section at the same
    // index, so both lists must have the same length.
    struct Case {
        Texts server;
        Letters letters;
        std::vector<Texts> sections;
    };
    // 李老师 and 刘老师 share the letter L, and a small "anna" goes under A with her name unchanged. An
    // empty name is filed under "#", which here comes before W. No teachers give no letters and no
    // sections.
    const Case cases[] = {
        {{"王老师", "李老师", "Anna", "刘老师"},
         {"A", "L", "W"},
         {{"Anna"}, {"李老师", "刘老师"}, {"王老师"}}},
        {{"anna", "李老师"}, {"A", "L"}, {{"anna"}, {"李老师"}}},
        {{"李老师"}, {"L"}, {{"李老师"}}},
        {{"王老师", ""}, {"#", "W"}, {{""}, {"王老师"}}},
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        Value::Array teachers;
        for (const auto& name : c.server) teachers.push_back(teacherNamed(name));
        // Both functions get the sorted array, since the letters and the sections are built from
        // its order.
        Value::Array sorted = MyTeacherListViewModel::sortedDataArray(teachers);
        EXPECT_EQ(MyTeacherListViewModel::groupDataArray(sorted), c.letters);
        EXPECT_EQ(sectionNames(MyTeacherListViewModel::convertDataList(sorted)), c.sections);
    }
}

namespace {

// The cart of a signed-in student, whose teachers and their classes the school serves.
class TeacherClassPickerTest : public HomeFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because signing in and scripting replies rely on the
        // fixture. All replies are in place before the app starts, so no screen can ask too early.
        HomeFixture::SetUp();
        signIn({});
        server.reply("/imserver/studentintentclass/add.do", DemoSchoolReplies::im(Value()));
        server.reply(
            "/imserver/teacher/getmyteacher.do",
            DemoSchoolReplies::im(Value::Array{teacherNamed("王老师", "T2"), teacherNamed("李老师", "T1")}));
        server.reply("/Class", kTeacherClasses, [](const RecordedRequest& request) {
            // The status field decides the reply: "2" brings A and B, anything else brings IN. A
            // class code therefore tells which tab it came from.
            bool notStarted = request.field("classStatus") == "2";
            return DemoSchoolReplies::course(notStarted ? Value::Array{hotClass("A"), hotClass("B")}
                                                        : Value::Array{hotClass("IN")});
        });
        app = installDelegate(std::make_shared<UIViewController>());
        navigation = app->navigationControllerStack->topNavigationController();
        // The cart is opened by pushing its view model; the services put the matching screen on
        // the stack without animation, so it can be fetched on the next line.
        app->services->pushViewModel(create<ClassSignUpViewModel>(app->services), false);
        cart = std::dynamic_pointer_cast<ClassSignUpViewController>(navigation->topViewController());
        // A fatal failure in SetUp makes the framework skip the test body, so the tests may use
        // cart without checking it.
        ASSERT_TRUE(cart);
        RunLoop::main().runOnce();
    }

    // Waits until the screen on top of the stack is of the wanted class. The pointer is assigned
    // anew at every try, so it is null whenever another screen is on top, and callers check for
    // that. A screen of that class already on top is returned at once.
    template <class Screen>
    std::shared_ptr<Screen> topScreen() {
        std::shared_ptr<Screen> screen;
        runUntil([&] {
            return (screen = std::dynamic_pointer_cast<Screen>(navigation->topViewController())) != nullptr;
        });
        return screen;
    }

    // The picker opened from the cart, with its list loaded.
    std::shared_ptr<MyTeacherListViewController> openPicker() {
        // EXPECT is used because the ASSERT macros cannot stand in a function that returns a
        // value; the caller asserts on the pointer instead.
        EXPECT_TRUE(ScreenInspector::tapText("按老师选班"));
        auto picker = topScreen<MyTeacherListViewController>();
        // Waits for the list to have a value, which may also be an empty list.
        if (picker) runUntil([&] { return picker->viewModel()->dataSource.get().has_value(); });
        return picker;
    }

    // The classes of the teacher named `name`, with both tabs loaded.
    std::shared_ptr<MyTeacherClassViewController> chooseTeacher(const std::string& name) {
        EXPECT_TRUE(ScreenInspector::tapText(name));
        auto classes = topScreen<MyTeacherClassViewController>();
        // Without the screen there is no view model to wait for, so the null goes straight to the
        // caller.
        if (!classes) return classes;
        auto model = classes->viewModel();
        runUntil([&] {
            return model->myTeacherNoClassViewModel->dataSource.get() &&
                   model->myTeacherInClassViewModel->dataSource.get();
        });
        // Both lists have arrived; one more turn lets the tables take them over before a card is
        // looked up.
        RunLoop::main().runOnce();
        return classes;
    }

    // A tap on the tick button of the card in `section` of the tab.
    void tick(MyTeacherClassTabViewController& tab, int section) {
        // Every class card fills a section of its own, so the class is chosen by section and the
        // row is always 0.
        auto card = std::dynamic_pointer_cast<ClassSignUpTableViewCell>(
            tab.tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, section)));
        ASSERT_TRUE(card);
        // A page slides in after its tab is chosen.
        runUntil([&] { return card->selectButton->visibleRectInWindow().size.width > 0; });
        ASSERT_TRUE(ScreenInspector::tap(card->selectButton));
    }

    // The tabs are told apart by consecutive tags: index 0 is the classes not yet started, 1 those
    // under way. The result is null if the tag belongs to no button.
    static std::shared_ptr<UIButton> tabButton(MyTeacherClassViewController& classes, int index) {
        return std::dynamic_pointer_cast<UIButton>(
            classes.slideSwitchView->viewWithTag(UTSlideSwitchView::kFirstTabTag + index));
    }

    // Collects from all requests since the test began, so a second visit to a teacher adds to the
    // number.
    std::vector<RecordedRequest> classRequests() const {
        std::vector<RecordedRequest> found;
        for (const auto& request : server.requests()) {
            if (request.operation() == kTeacherClasses) found.push_back(request);
        }
        return found;
    }

    std::shared_ptr<AppDelegate> app;
    UINavigationControllerPtr navigation;
    std::shared_ptr<ClassSignUpViewController> cart;
};

}  // namespace

TEST_F(TeacherClassPickerTest, ATeachersClassesAreAskedForInTwoTabsByStatus) {
    auto picker = openPicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->viewModel()->title.get(), "我的老师");
    EXPECT_EQ(picker->viewModel()->sectionIndexTitles, (Letters{"L", "W"}));
    auto table = picker->tableView();
    EXPECT_EQ(picker->tableViewHeightForHeaderInSection(*table, 0), 20);
    EXPECT_EQ(picker->tableViewHeightForRowAtIndexPath(*table, {0, 0}), 80);

    auto classes = chooseTeacher("李老师");
    ASSERT_TRUE(classes);
    EXPECT_EQ(classes->title(), "李老师");
    auto first = tabButton(*classes, 0);
    auto second = tabButton(*classes, 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->titleForState(UIControlStateNormal), "未开课");
    EXPECT_EQ(second->titleForState(UIControlStateNormal), "开课中");
    EXPECT_EQ(classes->slideSwitchView->shadowImage->name(), "slide_line");

    struct Asked {
        const char* classStatus;
        const char* direc;
    };
    auto requests = classRequests();
    ASSERT_EQ(requests.size(), 2u);
    // The requests are looked up by status because the order in which the two tabs ask is not part
    // of the check.
    for (const Asked& asked : {Asked{"2", "asc"}, Asked{"0", "desc"}}) {
        auto request = std::find_if(requests.begin(), requests.end(), [&](const auto& r) {
            return r.field("classStatus") == asked.classStatus;
        });
        // Must be fatal: the lines below read through the iterator.
        ASSERT_NE(request, requests.end()) << asked.classStatus;
        EXPECT_EQ(request->field("schoolId"), "7");
        EXPECT_EQ(request->field("teacherCode"), "T1");
        // A missing keyword and an empty one are both accepted.
        EXPECT_EQ(request->field("keyword").value_or(""), "");
        EXPECT_EQ(request->field("pageIndex"), "1");
        EXPECT_EQ(request->field("pageSize"), "10000");
        EXPECT_EQ(request->field("direc"), asked.direc);
    }
    EXPECT_EQ(classes->classAmountLabel->text(), "0");
    // With no class ticked there is nothing to confirm, so the button is off from the start.
    EXPECT_FALSE(classes->confirmButton->isEnabled());
}

TEST_F(TeacherClassPickerTest, TicksOfBothTabsGoToTheCartInTickOrderAndTheCartShowsAgain) {
    ASSERT_TRUE(openPicker());
    auto classes = chooseTeacher("李老师");
    ASSERT_TRUE(classes);
    // The second card is ticked before the first, so tick order differs from list order and the
    // cart must show B before A.
    tick(*classes->myTeacherNoClassViewController, 1);
    tick(*classes->myTeacherNoClassViewController, 0);
    ASSERT_TRUE(ScreenInspector::tap(tabButton(*classes, 1)));
    // The cards of the other tab can be ticked once the switch has taken over the new channel.
    runUntil([&] {
        return classes->slideSwitchView->userSelectedChannelID == UTSlideSwitchView::kFirstTabTag + 1;
    });
    tick(*classes->myTeacherInClassViewController, 0);
    EXPECT_EQ(classes->classAmountLabel->text(), "3");
    EXPECT_TRUE(classes->confirmButton->isEnabled());

    ASSERT_TRUE(ScreenInspector::tap(classes->confirmButton));
    // Going back and storing the classes may finish at different moments, so the wait covers both.
    runUntil([&] { return navigation->topViewController() == cart && MyClassRecord::findAll().size() == 3; });
    EXPECT_EQ(navigation->topViewController(), cart);
    Texts codes;
    for (const Value& added : cart->viewModel()->dataList.get().value_or(Value::Array{})) {
        codes.push_back(added["ClassCode"].string());
        EXPECT_EQ(added["IsSelected"].integer(), 1);
    }
    EXPECT_EQ(codes, (Texts{"B", "A", "IN"}));
    EXPECT_EQ(MyClassRecord::findAll().size(), 3u);
}

TEST_F(TeacherClassPickerTest, UntickingBringsTheCountBackAndTheSameTeacherAgainStartsClear) {
    ASSERT_TRUE(openPicker());
    auto classes = chooseTeacher("李老师");
    ASSERT_TRUE(classes);
    auto notStarted = classes->myTeacherNoClassViewController;
    // The same call ticks and unticks, as the button toggles the card.
    tick(*notStarted, 0);
    EXPECT_EQ(classes->classAmountLabel->text(), "1");
    tick(*notStarted, 0);
    EXPECT_EQ(classes->classAmountLabel->text(), "0");
    EXPECT_FALSE(classes->confirmButton->isEnabled());
    // Unticking writes 0 into the class entry and keeps the key, so the comparison is with a value
    // of 0, not a missing one.
    EXPECT_EQ((*notStarted->viewModel()->dataList.get())[0]["IsSelected"], Value(0));

    // Leaves a tick behind without confirming; the next visit must not find it.
    tick(*notStarted, 1);
    ASSERT_TRUE(ScreenInspector::goBack());
    ASSERT_TRUE(topScreen<MyTeacherListViewController>());
    auto again = chooseTeacher("李老师");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->classAmountLabel->text(), "0");
    EXPECT_TRUE(again->viewModel()->myTeacherNoClassViewModel->selectedIndexPaths.empty());
    // Two tabs on each of two visits: the lists are asked for again, not kept from the first time.
    EXPECT_EQ(classRequests().size(), 4u);
}
