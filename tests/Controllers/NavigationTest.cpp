/*
 * Checks that navigation asked for through view models moves the real screens: a push, pop,
 * present, dismiss or root reset on the services object must change the stack of navigation
 * controllers, the screens inside them and their appearance states together. The fixture installs
 * an app delegate around a login screen, takes the services and the stack from it, and clears the
 * call recording before a test begins. Steps without animation are checked right after the call,
 * while the animated push has to run the main loop first. The router test stands apart from the
 * fixture and checks which screen class is built for a view model.
 */
#include <gtest/gtest.h>

#include "Controllers/BaseClass/KAVONavigationController.h"
#include "Controllers/BaseClass/KAVOWebViewController.h"
#include "Controllers/Login/LoginViewController.h"
#include "Platform/Components/CallRecorder.h"
#include "Platform/Foundation/Log.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "Utils/KAVORouter.h"
#include "View-Models/BaseClass/KAVOWebViewModel.h"
#include "View-Models/GuidePage/GuidePageViewModel.h"
#include "View-Models/HomePage/HomePageViewModel.h"
#include "support/ShellFixture.h"
#include "support/TextLists.h"

namespace {

// Page views tell when each screen began to appear ("+Name") and to disappear ("-Name").
Texts pageViews() {
    // The order of the recording is kept and other analytics calls are skipped, so a push from the
    // login screen to a web page reads {"-LoginViewController", "+KAVOWebViewController"}.
    Texts views;
    for (const auto& call : CallRecorder::shared().calls("Analytics")) {
        std::string page = call.arguments["pageName"].string();
        if (call.name == "beginLogPageView") views.push_back("+" + page);
        if (call.name == "endLogPageView") views.push_back("-" + page);
    }
    return views;
}

class NavigationTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The login view model needs a services object before the delegate exists, so one is made
        // here for it. The member is then replaced by the delegate's services, through which the
        // tests navigate.
        services = std::make_shared<KAVOViewModelServicesImpl>();
        auto login = create<LoginViewModel>(services);
        app = installDelegate(std::make_shared<LoginViewController>(login));
        services = app->services;
        stack = app->navigationControllerStack;
        root = stack->topNavigationController();
        // Clearing comes last, so page views recorded during set-up stay out of the lists that the
        // tests compare in full.
        CallRecorder::shared().clear();
    }

    // Gives a new object at each call, so two pushed pages differ as view models though their
    // screens share a class name.
    std::shared_ptr<KAVOWebViewModel> page() { return create<KAVOWebViewModel>(services); }
    std::vector<UINavigationControllerPtr> entries() const { return stack->navigationControllers(); }

    std::shared_ptr<AppDelegate> app;
    std::shared_ptr<KAVOViewModelServicesImpl> services;
    std::shared_ptr<KAVONavigationControllerStack> stack;
    // The navigation controller on top at the start. It is not updated later, so after a root
    // reset it still names the old one.
    UINavigationControllerPtr root;
};

TEST_F(NavigationTest, PushAndPopActOnTheTopNavigationController) {
    auto first = page();
    services->pushViewModel(first, false);
    EXPECT_EQ(screenClasses(root), (Texts{"LoginViewController", "KAVOWebViewController"}));
    auto shown = std::dynamic_pointer_cast<KAVOWebViewController>(root->topViewController());
    ASSERT_TRUE(shown);
    // Shared pointers compare by address: the screen must hold the very view model that was
    // pushed, not an equal one.
    EXPECT_EQ(shown->viewModel(), first);
    EXPECT_EQ(pageViews(), (Texts{"-LoginViewController", "+KAVOWebViewController"}));
    EXPECT_EQ(root->viewControllers()[0]->appearanceState(), UIViewController::AppearanceState::Disappeared);
    EXPECT_EQ(shown->appearanceState(), UIViewController::AppearanceState::Appeared);

    // A second page goes on and off again, which must leave the first in place. The next push then
    // gives the pop to the root two screens to remove, so it cannot pass by popping one.
    services->pushViewModel(page(), false);
    services->popViewModelAnimated(false);
    EXPECT_EQ(screenClasses(root), (Texts{"LoginViewController", "KAVOWebViewController"}));
    services->pushViewModel(page(), false);
    services->popToRootViewModelAnimated(false);
    EXPECT_EQ(screenClasses(root), Texts{"LoginViewController"});
    EXPECT_EQ(entries(), std::vector<UINavigationControllerPtr>{root});
    EXPECT_EQ(pageViews().back(), "+LoginViewController");
}

TEST_F(NavigationTest, PresentWrapsTheScreenAndDismissReturnsToTheEntryBelow) {
    int presented = 0;
    // Without animation the completion has run by the time the call returns, so the count is
    // checked without running the loop.
    services->presentViewModel(page(), false, [&] { ++presented; });
    ASSERT_EQ(entries().size(), 2u);
    auto modal = entries()[1];
    EXPECT_EQ(modal->className(), "KAVONavigationController");
    EXPECT_EQ(screenClasses(modal), Texts{"KAVOWebViewController"});
    EXPECT_EQ(root->presentedViewController(), modal);
    EXPECT_EQ(presented, 1);
    EXPECT_EQ(pageViews(), (Texts{"-LoginViewController", "+KAVOWebViewController"}));

    // Pushes now go onto the presented navigation controller.
    services->pushViewModel(page(), false);
    EXPECT_EQ(screenClasses(modal), (Texts{"KAVOWebViewController", "KAVOWebViewController"}));
    EXPECT_EQ(screenClasses(root), Texts{"LoginViewController"});

    // A present starts from the top entry, so the modal controller, not the root, becomes the
    // presenter of the third.
    services->presentViewModel(create<GuidePageViewModel>(services), false, nullptr);
    ASSERT_EQ(entries().size(), 3u);
    EXPECT_EQ(modal->presentedViewController(), entries()[2]);

    int dismissed = 0;
    // A dismissal takes off one entry and clears the presenter's link to it. Both completions
    // raise the same counter, hence 2 at the end.
    services->dismissViewModelAnimated(false, [&] { ++dismissed; });
    EXPECT_EQ(entries(), (std::vector<UINavigationControllerPtr>{root, modal}));
    EXPECT_EQ(modal->presentedViewController(), nullptr);
    services->dismissViewModelAnimated(false, [&] { ++dismissed; });
    EXPECT_EQ(entries(), std::vector<UINavigationControllerPtr>{root});
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(dismissed, 2);
    EXPECT_EQ(root->viewControllers()[0]->appearanceState(), UIViewController::AppearanceState::Appeared);
}

TEST_F(NavigationTest, ADismissWithOnlyTheRootLeftIsIgnored) {
    bool completed = false;
    // The completion is dropped along with the dismissal, so a caller cannot count on it running
    // when the root alone is left.
    services->dismissViewModelAnimated(false, [&] { completed = true; });
    EXPECT_EQ(entries(), std::vector<UINavigationControllerPtr>{root});
    EXPECT_FALSE(completed);
    // A push that still lands on the root shows that the ignored dismissal left the stack usable.
    services->pushViewModel(page(), false);
    EXPECT_EQ(screenClasses(root), (Texts{"LoginViewController", "KAVOWebViewController"}));
}

TEST_F(NavigationTest, ResetRootReplacesEverythingOnScreen) {
    services->presentViewModel(page(), false, nullptr);
    auto login = create<LoginViewModel>(services);
    // Cleared after the present, so that the list below holds the page views of the reset alone.
    CallRecorder::shared().clear();
    services->resetRootViewModel(login);

    auto newRoot = app->window->rootViewController();
    ASSERT_EQ(entries().size(), 1u);
    EXPECT_EQ(entries()[0], newRoot);
    // The fixture's pointer keeps the old controller alive, so its address cannot be reused and
    // the comparison is meaningful.
    EXPECT_NE(newRoot, root);
    EXPECT_EQ(newRoot->className(), "KAVONavigationController");
    auto signIn = std::dynamic_pointer_cast<LoginViewController>(entries()[0]->topViewController());
    ASSERT_TRUE(signIn);
    EXPECT_EQ(signIn->viewModel(), login);
    EXPECT_EQ(signIn->appearanceState(), UIViewController::AppearanceState::Appeared);
    // The old login screen had already disappeared when the web page covered it, so the reset must
    // not log a second disappearance for it.
    EXPECT_EQ(pageViews(), (Texts{"-KAVOWebViewController", "+LoginViewController"}));
}

TEST_F(NavigationTest, AnimatedPushEndsOnTheMainLoop) {
    // The new screen is on the stack as soon as the call returns, but the appearance states settle
    // later, on the main loop.
    services->pushViewModel(page(), true);
    EXPECT_EQ(root->topViewController()->className(), "KAVOWebViewController");
    runUntil([&] {
        return root->topViewController()->appearanceState() == UIViewController::AppearanceState::Appeared;
    });
    EXPECT_EQ(root->viewControllers()[0]->appearanceState(), UIViewController::AppearanceState::Disappeared);
}

TEST_F(NavigationTest, EveryBackButtonReadsBack) {
    services->pushViewModel(page(), false);
    // The item is read from the screen beneath, because UIKit titles a back button after the
    // previous item in the stack.
    auto backItem = root->viewControllers()[0]->navigationItem()->backBarButtonItem();
    ASSERT_TRUE(backItem);
    EXPECT_EQ(backItem->title(), "返回");
    EXPECT_EQ(backItem->titleTextAttributesForState(UIControlStateNormal).font,
              UIFont::boldSystemFontOfSize(17));
    EXPECT_EQ(root->navigationBar()->backButtonTitle(), "返回");
}

// A login view model by inheritance, without a screen of its own in the mappings. The router must
// match the exact class and not fall back to the base class's screen.
class SignInSubclass : public LoginViewModel {
public:
    using LoginViewModel::LoginViewModel;
};

TEST(RouterTest, MakesTheScreenOfExactlyTheViewModelsClass) {
    auto services = std::make_shared<KAVOViewModelServicesImpl>();
    auto& router = KAVORouter::sharedInstance();
    struct Case {
        KAVOViewModelPtr viewModel;
        std::string screen;
    };
    const std::vector<Case> cases = {
        {create<LoginViewModel>(services), "LoginViewController"},
        {create<GuidePageViewModel>(services), "GuidePageViewController"},
        {create<KAVOWebViewModel>(services), "KAVOWebViewController"},
        {create<HomePageViewModel>(services), "HomePageViewController"},
    };
    for (const auto& c : cases) {
        auto screen = router.viewControllerForViewModel(c.viewModel);
        ASSERT_TRUE(screen) << c.screen;
        EXPECT_EQ(screen->className(), c.screen);
        // The mapping is keyed by the view model's class name and has to name the same class as
        // the screen just built.
        EXPECT_EQ(router.viewModelViewMappings().at(c.viewModel->className()), c.screen);
    }

    std::vector<std::string> log;
    // The sink holds a reference to the local list, so it is taken out again before the list goes
    // out of scope.
    setLogSink([&](const std::string& line) { log.push_back(line); });
    EXPECT_EQ(router.viewControllerForViewModel(create<SignInSubclass>(services)), nullptr);
    EXPECT_EQ(router.viewControllerForViewModel(create<KAVOViewModel>(services)), nullptr);
    setLogSink({});
    // One line for each of the two refused view models. The size is asserted first because log[0]
    // is read next.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log[0].starts_with("Invalid parameter not satisfying:"));
}

}  // namespace
