/*
 * Puts four screens in turn on the running app's navigation stack, binds a student code while each
 * one is showing, and checks that the text on it changes without the screen being made again. The
 * fixture starts the app once and the cases share one account row, so the loop sets that row back
 * to unbound before it makes the next screen. The binding goes through a form with recording
 * services of its own.
 */
#include <functional>
#include <memory>
#include <string>

#include "Controllers/Data/DataListViewController.h"
#include "Controllers/My/MyViewController.h"
#include "Controllers/MyInfo/MyInfoViewController.h"
#include "Controllers/Study/StudyViewController.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UINavigationController.h"
#include "View-Models/Bind/BindStudentCodeViewModel.h"
#include "demo-school/DemoSchoolReplies.h"
#include "support/HomeFixture.h"
#include "support/RecordingServices.h"

namespace {

constexpr char kBoundCode[] = "S2016001";

bool shows(const std::string& text) {
    return ScreenInspector::describeScreen().find(text) != std::string::npos;
}

}  // namespace

// A screen that shows something of the signed-in account stays on screen while a student code
// is bound to the account, through the binding form as a person fills it in.
class AccountFollowingTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        signIn({.type = 5, .schoolId = 0, .code = "GUEST"});
        // The replies are scripted before the app is installed, so that a request made from then
        // on finds its answer.
        server.reply("/User", "BindStudentCodeByStudentName", DemoSchoolReplies::course(Value()));
        server.reply("/imserver/message/sendwelcomemsg.do", DemoSchoolReplies::im(Value()));
        server.reply("/Subscrib", "GetSubscriberFileListByUserId", DemoSchoolReplies::course(Value::Array{}));
        app = installDelegate(nullptr);
    }

    void show(const UIViewControllerPtr& screen) {
        app->navigationControllerStack->topNavigationController()->setViewControllers({screen}, false);
        // Changing the stack is not enough: the binding has to reach a screen that is already on
        // show, so this waits until the screen has fully appeared.
        runUntil([&] { return screen->appearanceState() == UIViewController::AppearanceState::Appeared; });
    }

    // The form's own pages go to a services object of their own, so the screen stays in front.
    void bindStudentCode() {
        auto form = create<BindStudentCodeViewModel>(formServices);
        form->studentCode.set(kBoundCode);
        form->idNumber.set("王小明");
        form->bindCommand->execute();
        // The command only starts the binding. The stored row is what the wait looks at, because
        // the code arrives there once the reply has been taken in and saved.
        runUntil([] {
            auto row = AccountRecord::findFirstByAttribute("userId", kUserId);
            return row && row->code == kBoundCode;
        });
        // One more turn of the main loop gives callbacks queued by the save a chance to run before
        // the caller looks.
        RunLoop::main().runOnce();
    }

    std::shared_ptr<AppDelegate> app;
    std::shared_ptr<RecordingServices> formServices = std::make_shared<RecordingServices>();
};

TEST_F(AccountFollowingTest, WhatAScreenShowsOfTheAccountFollowsABindingWhileItIsShown) {
    struct Case {
        const char* name;
        std::function<UIViewControllerPtr(const KAVOViewModelServicesPtr&)> make;
        // Shown once the screen has drawn the account without a code; shown only after the
        // binding; shown only before it (none: nothing goes).
        std::string drawn;
        std::string bound;
        std::string unbound;
    };
    const Case cases[] = {
        {"the user centre's header",
         [](const KAVOViewModelServicesPtr& services) {
             return std::make_shared<MyViewController>(create<MyViewModel>(services));
         },
         "label \"未绑定学号\"", "label \"学号：S2016001\"", "label \"未绑定学号\""},
        {"the personal information page",
         [](const KAVOViewModelServicesPtr& services) {
             return std::make_shared<MyInfoViewController>(create<MyInfoViewModel>(services));
         },
         "button \"绑定学员号\"", "label \"S2016001\"", "button \"绑定学员号\""},
        {"the resource list's empty view",
         [](const KAVOViewModelServicesPtr& services) {
             return std::make_shared<DataListViewController>(create<DataViewModel>(services));
         },
         "button \"绑定学生编号\"", "button \"筛选\"", "button \"绑定学生编号\""},
        {"the study hub's rows",
         [](const KAVOViewModelServicesPtr& services) {
             return std::make_shared<StudyViewController>(create<StudyViewModel>(services));
         },
         "label \"视频\"", "label \"学习沟通\"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before leaves the row bound to S2016001, so without this reset the next screen
        // would be drawn as bound from the start.
        save([](Context& context) {
            auto row = AccountRecord::findFirstByAttribute("userId", kUserId, context);
            row->type = AccountRecord::unboundType;
            row->code = "GUEST";
        });
        show(c.make(app->services));
        // Without this wait the check below would also pass on a screen that has drawn nothing
        // yet.
        runUntil([&] { return shows(c.drawn); });
        EXPECT_FALSE(shows(c.bound)) << ScreenInspector::describeScreen();

        bindStudentCode();

        runUntil([&] { return shows(c.bound); });
        // An empty text is found at position 0 of any string, so shows("") is true. The study hub
        // only gains a row and loses none, and so has to skip this check.
        if (!c.unbound.empty()) EXPECT_FALSE(shows(c.unbound)) << ScreenInspector::describeScreen();
        // The labels pile up over the cases, so the last one belongs to this binding.
        EXPECT_EQ(formServices->labels().back(), "present BindStudentCodeSuccessViewModel");
    }
}
