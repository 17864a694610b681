#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Controllers/HomePage/HomePageViewController.h"
#include "Controllers/Login/LoginViewController.h"
#include "Controllers/Settings/SettingsViewController.h"
#include "Models/Items/DataListModel.h"
#include "Models/Items/MovieListModel.h"
#include "Models/Items/ViewInteractiveModel.h"
#include "Platform/UIKit/ListActions.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "View-Models/Data/DataDetailViewModel.h"
#include "View-Models/Movie/AudioViewModel.h"
#include "View-Models/MyClass/MyClassDetailViewModel.h"
#include "View-Models/Testing/ExamReportViewModel.h"
#include "View-Models/Testing/ExamViewModel.h"
#include "support/HomeFixture.h"

namespace {

// Where a push starts: the sign-in screen, or the home screen of a bound student of school 1,
// who sees every study row and both menu items.
enum class Start { SignIn, Home, Settings };

// What a person (or the app on their behalf) does on the screen shown, whose view model is given.
using Act = std::function<bool(const KAVOViewModelPtr& shown)>;

// One push the app can make and the screen it must show on top of the one it started from.
struct Push {
    const char* name;
    Start start;
    Act act;
    std::string screen;
};

void PrintTo(const Push& push, std::ostream* os) {
    *os << push.name;
}

Act tap(std::string text) {
    return [text](const KAVOViewModelPtr&) { return ScreenInspector::tapText(text); };
}

Act row(std::string title) {
    return [title](const KAVOViewModelPtr&) { return ScreenInspector::pickRowShowing(title); };
}

Act menu(std::string item) {
    return [item](const KAVOViewModelPtr&) {
        return ScreenInspector::tapText("+") && ScreenInspector::tapText(item);
    };
}

// A row of the "我" tab.
Act myRow(std::string title) {
    return [title](const KAVOViewModelPtr&) {
        return ScreenInspector::tapText("我") && ScreenInspector::pickRowShowing(title);
    };
}

// The comment action on an item, as a list row offers it.
Act comment(std::function<ObjectPtr()> item) {
    return [item](const KAVOViewModelPtr& shown) {
        Value input = Value::Dictionary{{"dataListModel", item()},
                                        {"interactiveModel", std::make_shared<ViewInteractiveModel>()}};
        shown->commentCommand->execute(input);
        return true;
    };
}

// A list opening its item: the page's view model made as the resource list makes it, pushed
// through the services object.
template <class Page>
Act openItem() {
    return [](const KAVOViewModelPtr& shown) {
        Value params = Value::Dictionary{{"dataListModel", std::make_shared<DataListModel>()},
                                         {"interactiveModel", std::make_shared<ViewInteractiveModel>()}};
        shown->services()->pushViewModel(create<Page>(shown->services(), params), true);
        return true;
    };
}

// A test opening its page with the parameters it gives: the test page or the report.
template <class Page>
Act openTest() {
    return [](const KAVOViewModelPtr& shown) {
        Value userInfo = Value::Dictionary{{"ClassNo", Value::Array{}}, {"UserCode", "S1"}, {"UserId", "1"}};
        Value params = Value::Dictionary{
            {"examID", "E1"},
            {"examName", "测试"},
            {"title", "测试"},
            {"userInfo", userInfo},
            {"Data", "{}"},
            {"Count", "0"},
            {"rewrite", Value::Dictionary{{"SourceId", "1"}, {"TestType", "class"}, {"ClassCode", "C1"}}},
            {"interactiveModel", std::make_shared<ViewInteractiveModel>()}};
        shown->services()->pushViewModel(create<Page>(shown->services(), params), true);
        return true;
    };
}

// Every push the app can make: a screen that opens another gets its row here.
const std::vector<Push> kPushes = {
    {"SignInRegist", Start::SignIn, tap("注册"), "RegistViewController"},
    {"SignInResetPwd", Start::SignIn, tap("忘记密码"), "ResetPwdViewController"},
    {"StudySystemMessages", Start::Home, row("系统消息"), "SystemConversationViewController"},
    {"StudyData", Start::Home, row("资料"), "DataListViewController"},
    {"StudyTesting", Start::Home, row("测试"), "TestingViewController"},
    {"StudyMovies", Start::Home, row("视频"), "MovieListViewController"},
    {"StudyChat", Start::Home, row("学习沟通"), "ChatListViewController"},
    {"StudyMenuSubscribe", Start::Home, menu("订阅"), "SearchSubscribeViewController"},
    {"StudyMenuSignUp", Start::Home, menu("报班"), "ClassSignUpViewController"},
    {"CommentOnVideo", Start::Home, comment([] { return std::make_shared<MovieListModel>(); }),
     "MovieDetailViewController"},
    {"CommentOnResource", Start::Home, comment([] { return std::make_shared<DataListModel>(); }),
     "DiscussViewController"},
    {"OpenDocument", Start::Home, openItem<DataDetailViewModel>(), "DataDetailViewController"},
    {"OpenAudio", Start::Home, openItem<AudioViewModel>(), "AudioViewController"},
    {"MyInfo", Start::Home, myRow("学号：S1"), "MyInfoViewController"},
    {"MyClass", Start::Home, myRow("我的班级"), "MyClassViewController"},
    {"MySubscribe", Start::Home, myRow("我的订阅"), "MySubscribeViewController"},
    {"MyTeachers", Start::Home, myRow("我的老师"), "MyTeachersViewController"},
    {"MyClassmates", Start::Home, myRow("我的同学"), "MyClassmatesViewController"},
    {"MyCollection", Start::Home, myRow("我的收藏"), "MyCollectionViewController"},
    {"MyOrderCenter", Start::Home, myRow("我的订单"), "MyOrderCenterViewController"},
    {"MyAppStore", Start::Home, myRow("我的应用"), "MyAppStoreViewController"},
    {"MySettings", Start::Home, myRow("设置"), "SettingsViewController"},
    {"SettingsFAQ", Start::Settings, row("常见问题"), "FAQViewController"},
    {"SettingsAbout", Start::Settings, row("关于卡沃课"), "AboutViewController"},
    {"SettingsFeedback", Start::Settings, row("帮助反馈"), "FeedbackViewController"},
    {"OpenClass", Start::Home, openItem<MyClassDetailViewModel>(), "MyClassDetailViewController"},
    {"OpenTest", Start::Home, openTest<ExamViewModel>(), "ExamViewController"},
    {"OpenTestReport", Start::Home, openTest<ExamReportViewModel>(), "ExamReportViewController"},
};

// Drives each push through the real services object, navigation stack and router.
class PushRoutesTest : public HomeFixture, public ::testing::WithParamInterface<Push> {
protected:
    void start(Start where) {
        app = installDelegate(nullptr);
        std::shared_ptr<UIViewController> first;
        if (where == Start::SignIn) {
            auto login = create<LoginViewModel>(app->services);
            first = std::make_shared<LoginViewController>(login);
            shown = login;
        } else if (where == Start::Settings) {
            signIn({.type = 1, .schoolId = 1, .code = "S1"});
            auto settings = create<SettingsViewModel>(app->services);
            first = std::make_shared<SettingsViewController>(settings);
            shown = settings;
        } else {
            signIn({.type = 1, .schoolId = 1, .code = "S1"});
            replyStatistics(0, Value());
            auto home = create<HomePageViewModel>(app->services);
            first = std::make_shared<HomePageViewController>(home);
            shown = home;
        }
        navigation()->setViewControllers({first}, false);
        runUntil([first] { return first->appearanceState() == UIViewController::AppearanceState::Appeared; });
        // A reply still in flight from an earlier test's page can end in this test's loop and show
        // its failure over this screen, where it would take the taps.
        KAVOHudUtils::shareInstance().reset();
    }

    UINavigationControllerPtr navigation() const {
        return app->navigationControllerStack->topNavigationController();
    }

    std::shared_ptr<AppDelegate> app;
    KAVOViewModelPtr shown;
};

TEST_P(PushRoutesTest, ShowsItsScreen) {
    const Push& push = GetParam();
    start(push.start);
    ASSERT_TRUE(push.act(shown));

    runUntil([&] { return navigation()->viewControllers().size() == 2; });
    auto top = navigation()->topViewController();
    EXPECT_EQ(top->className(), push.screen);
    for (const std::string& line : logLines) EXPECT_FALSE(line.starts_with("Invalid parameter")) << line;
}

INSTANTIATE_TEST_SUITE_P(EveryPush, PushRoutesTest, ::testing::ValuesIn(kPushes),
                         [](const ::testing::TestParamInfo<Push>& info) { return info.param.name; });

}  // namespace
