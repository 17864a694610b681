/*
 * Covers what the screens inherit from their base classes: when they load and bind, how the title
 * and its view follow the view model, the status bar style, the bar colours and the loading of a
 * web page. Small subclasses defined here record the order of the calls they receive or change one
 * property of a real screen. Calling view() is what loads a screen, so expectations about loading
 * and binding come after it.
 */
#include <gtest/gtest.h>

#include "Controllers/BaseClass/KAVONavigationController.h"
#include "Controllers/BaseClass/KAVOTabBarController.h"
#include "Controllers/BaseClass/KAVOWebViewController.h"
#include "Controllers/GuidePage/GuidePageViewController.h"
#include "Controllers/Login/LoginViewController.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UINavigationBar.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "Platform/UIKit/UITabBar.h"
#include "Utils/KAVOViewModelServicesImpl.h"
#include "Views/JXScrollLabel.h"
#include "support/TextLists.h"

namespace {

class TitledViewModel : public KAVOViewModel {
public:
    using KAVOViewModel::KAVOViewModel;

protected:
    // The base class initializes first; the title is then in place before a screen binds to the
    // model.
    void initialize() override {
        KAVOViewModel::initialize();
        title.set("我的班级");
    }
};

// Two levels of screens that write what they do into `steps`; the lower one sets its own title view.
class LowerScreen : public KAVOViewController {
public:
    using KAVOViewController::KAVOViewController;
    void viewDidLoad() override {
        KAVOViewController::viewDidLoad();
        steps.push_back("lower loads");
        // Set while loading, before binding, so the title type handling finds a view that it has
        // to keep and later give back.
        navigationItem()->setTitleView(ownTitleView);
    }
    void bindViewModel() override {
        KAVOViewController::bindViewModel();
        // Written after the base class has bound, so the step shows that the title has already
        // reached the screen by then.
        steps.push_back("binds with title " + title());
    }
    Texts steps;
    std::shared_ptr<UIView> ownTitleView = std::make_shared<UIView>(CGRectMake(0, 0, 100, 30));
};

// Adds one more level of viewDidLoad. If binding started at the end of the lower level, "upper
// loads" would come after the binding step.
class UpperScreen : public LowerScreen {
public:
    using LowerScreen::LowerScreen;
    void viewDidLoad() override {
        LowerScreen::viewDidLoad();
        steps.push_back("upper loads");
    }
    std::string className() const override { return "UpperScreen"; }
};

class BaseScreenTest : public ::testing::Test {
protected:
    // The main run loop is shared by the tests of the process, so it is reset on both sides to
    // keep work from passing between them.
    void SetUp() override { RunLoop::main().reset(); }
    void TearDown() override { RunLoop::main().reset(); }

    KAVOViewModelServicesPtr services = std::make_shared<KAVOViewModelServicesImpl>();
};

TEST_F(BaseScreenTest, BindsOnceAfterEveryViewDidLoadHasRun) {
    auto viewModel = create<TitledViewModel>(services);
    auto screen = std::make_shared<UpperScreen>(viewModel);
    EXPECT_TRUE(screen->steps.empty());
    screen->view();
    // The second call must neither load nor bind again, or the steps below would appear twice.
    screen->view();
    EXPECT_EQ(screen->steps, (Texts{"lower loads", "upper loads", "binds with title 我的班级"}));

    // The binding lasts: a later change of the model reaches both the screen and its navigation
    // item.
    viewModel->title.set("新标题");
    EXPECT_EQ(screen->title(), "新标题");
    EXPECT_EQ(screen->navigationItem()->title(), "新标题");
}

TEST_F(BaseScreenTest, TheTitleTypeChoosesTheScreensTitleViewAMarqueeOrNone) {
    auto viewModel = create<TitledViewModel>(services);
    auto screen = std::make_shared<UpperScreen>(viewModel);
    screen->view();
    auto item = screen->navigationItem();
    EXPECT_EQ(item->titleView(), screen->ownTitleView);

    // Type 2 takes the title view away and type 0 brings back the very same object, so the
    // screen's own view has to be remembered while it is not shown.
    viewModel->titleType.set(2);
    EXPECT_EQ(item->titleView(), nullptr);
    viewModel->titleType.set(0);
    EXPECT_EQ(item->titleView(), screen->ownTitleView);

    // Type 1 puts a new container in place of the screen's own view, with the scrolling label as
    // its one subview.
    viewModel->titleType.set(1);
    auto marquee = item->titleView();
    ASSERT_TRUE(marquee);
    EXPECT_EQ(marquee->frame(), CGRectMake(0, -10, 195, 22));
    ASSERT_EQ(marquee->subviews().size(), 1u);
    auto label = std::dynamic_pointer_cast<JXScrollLabel>(marquee->subviews()[0]);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->textLabel()->text(), "我的班级");
    EXPECT_EQ(label->textLabel()->font().pointSize(), 20);
    EXPECT_EQ(label->textLabel()->textColor(), UIColor::whiteColor());
    EXPECT_EQ(label->leftToRightDuration, 20);
    EXPECT_EQ(label->scrollInterval, 10);
    EXPECT_EQ(label->fadeLength(), 50);

    // Setting the same type again must not build a second marquee; the comparison is by pointer.
    viewModel->titleType.set(1);
    EXPECT_EQ(item->titleView(), marquee);
    // The marquee keeps the title it was made with.
    viewModel->title.set("另一个标题");
    EXPECT_EQ(label->textLabel()->text(), "我的班级");
}

// Still a LoginViewController by type, but with another class name. It gets the light style in the
// table below, which shows that the style is chosen by className() and not by the C++ type.
class RenamedSignIn : public LoginViewController {
public:
    using LoginViewController::LoginViewController;
    std::string className() const override { return "SignInAgainViewController"; }
};

TEST_F(BaseScreenTest, OnlyTheSignInAndGuideScreensTakeTheDarkStatusBar) {
    struct Case {
        std::shared_ptr<UIViewController> screen;
        UIStatusBarStyle style;
    };
    auto login = create<LoginViewModel>(services);
    const std::vector<Case> cases = {
        {std::make_shared<LoginViewController>(login), UIStatusBarStyle::Default},
        {std::make_shared<GuidePageViewController>(create<GuidePageViewModel>(services)),
         UIStatusBarStyle::Default},
        {std::make_shared<RenamedSignIn>(login), UIStatusBarStyle::LightContent},
        {std::make_shared<KAVOWebViewController>(create<KAVOWebViewModel>(services)),
         UIStatusBarStyle::LightContent},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.screen->preferredStatusBarStyle(), c.style) << c.screen->className();
        EXPECT_FALSE(c.screen->shouldAutorotate());
        // The navigation controller around it asks it.
        EXPECT_EQ(std::make_shared<KAVONavigationController>(c.screen)->preferredStatusBarStyle(), c.style);
    }
}

TEST_F(BaseScreenTest, BarsAreWhiteOnGreen) {
    // The controller is created before the shared appearance is read. Its own bar is checked as
    // well, since it has to carry the same tint as the appearance.
    auto navigation = std::make_shared<KAVONavigationController>(
        std::make_shared<LoginViewController>(create<LoginViewModel>(services)));
    const auto& appearance = UINavigationBar::appearance();
    EXPECT_EQ(appearance.barTintColor, UIColor::colorWithRGB255(44, 176, 147));
    EXPECT_EQ(appearance.tintColor, UIColor::whiteColor());
    ASSERT_TRUE(appearance.backgroundImage);
    EXPECT_EQ(appearance.backgroundImage->name(), "nav");
    EXPECT_EQ(appearance.backgroundImage->capInsets(), UIEdgeInsetsMake(0, 5, 5, 5));
    EXPECT_EQ(appearance.titleTextAttributes->font, UIFont::systemFontOfSize(19));
    EXPECT_EQ(UIBarButtonItem::appearanceTitleTextAttributes(UIControlStateNormal).font,
              UIFont::systemFontOfSize(17));
    EXPECT_EQ(navigation->navigationBar()->barTintColor(), UIColor::colorWithRGB255(44, 176, 147));

    auto tabs = std::make_shared<KAVOTabBarController>(create<KAVOViewModel>(services));
    tabs->view();
    EXPECT_EQ(tabs->tabBar()->tintColor(), UIColor::colorWithRGB255(44, 176, 147));
    EXPECT_EQ(tabs->tabBar()->backgroundColor(), UIColor::colorWithRGB255(243, 246, 249));
}

TEST_F(BaseScreenTest, AWebPageLoadsItsViewModelsRequest) {
    // The request travels in the dictionary of parameters the view model is created with; loading
    // the view then passes it to the web view exactly once.
    auto withRequest = create<KAVOWebViewModel>(
        services, Value::Dictionary{{"request", std::make_shared<URLRequest>("http://x/1")}});
    auto screen = std::make_shared<KAVOWebViewController>(withRequest);
    screen->view();
    ASSERT_EQ(screen->webView()->loadedRequests().size(), 1u);
    EXPECT_EQ(screen->webView()->loadedRequests()[0].url, "http://x/1");

    std::vector<std::string> log;
    // The sink refers to the local log, so it is removed again before that goes out of scope. It
    // is in place before the view loads, which is when the message about the absent request is
    // expected.
    setLogSink([&](const std::string& line) { log.push_back(line); });
    auto without = std::make_shared<KAVOWebViewController>(create<KAVOWebViewModel>(services));
    without->view();
    setLogSink({});
    // Without a request the page still loads its view; it asks for nothing and writes exactly one
    // line to the log.
    EXPECT_TRUE(without->webView()->loadedRequests().empty());
    EXPECT_EQ(log, std::vector<std::string>{"Invalid parameter not satisfying: self.viewModel.request"});
}

}  // namespace
