/*
 * Checks the order in which screens load, appear and disappear as navigation, tab, window and
 * custom containers swap them. Each RecordingScreen writes its callbacks into a log shared by the
 * whole test, so one comparison covers both the events and their order across screens. Time comes
 * from the main run loop, which the tests advance by hand: the "will" entries are expected as soon
 * as a call returns, the "did" entries of an animated change after its duration. The first test
 * runs a table of cases on a fresh Stage; the others follow links between screens, view placement,
 * the delegate's veto and completion.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UITabBarController.h"
#include "Platform/UIKit/UIWindow.h"
#include "UIKitTestSupport.h"

using namespace std::chrono_literals;
using Log = std::vector<std::string>;

namespace {

// A window showing a navigation controller with screen A, and screens B to D waiting.
struct Stage {
    // Declared first because the screens below keep its address: members are built in this order
    // and destroyed in reverse, so the log outlives them. Copying a Stage would leave the copy's
    // screens writing to the original's log, so cases take it by reference.
    Log log;
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
    std::shared_ptr<RecordingScreen> a = std::make_shared<RecordingScreen>("A", &log);
    std::shared_ptr<RecordingScreen> b = std::make_shared<RecordingScreen>("B", &log);
    std::shared_ptr<RecordingScreen> c = std::make_shared<RecordingScreen>("C", &log);
    std::shared_ptr<RecordingScreen> d = std::make_shared<RecordingScreen>("D", &log);
    // Built from a, so it has to stay below it in the declaration order.
    std::shared_ptr<UINavigationController> nav = std::make_shared<UINavigationController>(a);

    // By the end of the constructor A has loaded and appeared with no run loop time spent, so
    // arrange starts from a settled screen and the log already holds three entries.
    Stage() {
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
    }
};

// One row of the table. What arrange causes is thrown away; act is measured in two parts, atOnce
// right after the call and afterwards once wait has passed. With a wait of 0ms the clock isn't
// moved, so afterwards has to be empty. A wait of 1s with an empty afterwards shows that an
// ignored call doesn't report late either, not even through its completion.
struct StageCase {
    const char* name;
    std::function<void(Stage&)> arrange;
    std::function<void(Stage&)> act;
    Log atOnce;
    RunLoop::Duration wait;
    Log afterwards;
};

}  // namespace

class LifecycleTest : public UIKitTest {};

TEST_F(LifecycleTest, ContainersCallAppearanceInUIKitsOrder) {
    // The expected orders differ by container. After a push or pop the leaving screen finishes
    // first ("A did disappear", "B did appear"), while after a present or dismiss the arriving one
    // does, with the completion last. Navigation takes 350ms and presentation 400ms; without
    // animation the same entries all come at once. When the root changes under a presented C, only
    // C and D are logged, since A had already disappeared when C covered it.
    const std::vector<StageCase> cases = {
        {"first show of the window", [](Stage&) {}, [](Stage&) {}, {}, 0ms, {}},
        {"animated push",
         [](Stage&) {},
         [](Stage& s) { s.nav->pushViewController(s.b, true); },
         {"B load", "A will disappear", "B will appear"},
         350ms,
         {"A did disappear", "B did appear"}},
        {"push without animation",
         [](Stage&) {},
         [](Stage& s) { s.nav->pushViewController(s.b, false); },
         {"B load", "A will disappear", "B will appear", "A did disappear", "B did appear"},
         0ms,
         {}},
        {"animated pop",
         [](Stage& s) { s.nav->pushViewController(s.b, false); },
         [](Stage& s) { s.nav->popViewControllerAnimated(true); },
         {"B will disappear", "A will appear"},
         350ms,
         {"B did disappear", "A did appear"}},
        {"pop to root skips the screens in between",
         [](Stage& s) {
             // Leaves the stack at A, B, C. B was covered by C and isn't shown on the way back, so
             // the pop is expected to log C and A alone.
             s.nav->pushViewController(s.b, false);
             s.nav->pushViewController(s.c, false);
         },
         [](Stage& s) { s.nav->popToRootViewControllerAnimated(false); },
         {"C will disappear", "A will appear", "C did disappear", "A did appear"},
         0ms,
         {}},
        {"a push while a push is running finishes the first",
         [](Stage&) {},
         [](Stage& s) {
             // B's transition still has its 350ms to run when C is pushed. The second push first
             // brings out "A did disappear" and "B did appear", and only then loads C, so B gets
             // its "did appear" before its "will disappear". The wait then covers C's transition
             // alone.
             s.nav->pushViewController(s.b, true);
             s.nav->pushViewController(s.c, true);
         },
         {"B load", "A will disappear", "B will appear", "A did disappear", "B did appear", "C load",
          "B will disappear", "C will appear"},
         350ms,
         {"B did disappear", "C did appear"}},
        {"animated present with completion",
         [](Stage&) {},
         [](Stage& s) { s.a->presentViewController(s.c, true, [&s] { s.log.push_back("completion"); }); },
         {"C load", "A will disappear", "C will appear"},
         400ms,
         {"C did appear", "A did disappear", "completion"}},
        {"animated dismiss with completion",
         [](Stage& s) { s.a->presentViewController(s.c, false); },
         [](Stage& s) { s.c->dismissViewControllerAnimated(true, [&s] { s.log.push_back("completion"); }); },
         {"C will disappear", "A will appear"},
         400ms,
         {"A did appear", "C did disappear", "completion"}},
        {"dismiss from the presenting screen's child",
         [](Stage& s) { s.nav->presentViewController(s.c, false); },
         [](Stage& s) { s.a->dismissViewControllerAnimated(false, [&s] { s.log.push_back("completion"); }); },
         {"C will disappear", "A will appear", "A did appear", "C did disappear", "completion"},
         0ms,
         {}},
        {"dismiss with nothing presented is ignored",
         [](Stage&) {},
         [](Stage& s) { s.a->dismissViewControllerAnimated(true, [&s] { s.log.push_back("completion"); }); },
         {},
         1s,
         {}},
        {"a second present is refused",
         [](Stage& s) { s.a->presentViewController(s.c, false); },
         [](Stage& s) { s.a->presentViewController(s.d, false, [&s] { s.log.push_back("completion"); }); },
         {},
         1s,
         {}},
        {"root change",
         [](Stage&) {},
         [](Stage& s) { s.window->setRootViewController(s.d); },
         {"D load", "A will disappear", "D will appear", "A did disappear", "D did appear"},
         0ms,
         {}},
        {"root change takes down what the old root presents",
         [](Stage& s) { s.a->presentViewController(s.c, false); },
         [](Stage& s) { s.window->setRootViewController(s.d); },
         {"C will disappear", "C did disappear", "D load", "D will appear", "D did appear"},
         0ms,
         {}},
        {"hiding the window",
         [](Stage&) {},
         [](Stage& s) { s.window->setHidden(true); },
         {"A will disappear", "A did disappear"},
         0ms,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The main run loop is shared by all cases and outlives each Stage, so it is reset before
        // the next one is built. Completions hold a reference to their Stage and must not run
        // after it is gone.
        RunLoop::main().reset();
        Stage stage;
        EXPECT_EQ(stage.log, (Log{"A load", "A will appear", "A did appear"}));
        c.arrange(stage);
        // Drops the entries of the first show and of arrange, leaving those of act to compare.
        stage.log.clear();
        c.act(stage);
        EXPECT_EQ(stage.log, c.atOnce);
        stage.log.clear();
        // Pins the end of the transition to the millisecond: for 350ms the log must still be empty
        // after 349ms and complete after one more. The guard keeps a wait of 0ms from advancing by
        // -1ms.
        if (c.wait > 0ms) {
            RunLoop::main().advance(c.wait - 1ms);
            EXPECT_TRUE(stage.log.empty()) << "nothing ends before the transition's time";
            RunLoop::main().advance(1ms);
        }
        EXPECT_EQ(stage.log, c.afterwards);
    }
}

TEST_F(LifecycleTest, PresentationPlacesViewsAndLinksScreens) {
    Stage s;
    s.nav->pushViewController(s.b, false);
    // B sits inside the navigation controller, so the request passes up to that controller, which
    // becomes the presenter in both links. The links are set as soon as the call returns, before
    // the animation ends.
    s.b->presentViewController(s.c, true);
    EXPECT_EQ(s.nav->presentedViewController(), s.c) << "the outermost screen presents";
    EXPECT_EQ(s.c->presentingViewController(), s.nav);
    EXPECT_EQ(s.window->subviews().size(), 2u) << "both views show during the transition";
    RunLoop::main().advance(400ms);
    // An assertion, not an expectation, because the next line indexes the list. After 400ms the
    // presenter's view has left the window and C's fills the screen.
    ASSERT_EQ(s.window->subviews().size(), 1u);
    EXPECT_EQ(s.window->subviews()[0], s.c->view());
    EXPECT_EQ(s.c->view()->frame(), UIScreen::mainScreen().bounds());

    // Without animation the links are cleared and the navigation controller's view is back before
    // the call returns, so no time is advanced here.
    s.c->dismissViewControllerAnimated(false);
    EXPECT_EQ(s.nav->presentedViewController(), nullptr);
    EXPECT_EQ(s.c->presentingViewController(), nullptr);
    ASSERT_EQ(s.window->subviews().size(), 1u);
    EXPECT_EQ(s.window->subviews()[0], s.nav->view());
}

TEST_F(LifecycleTest, NavigationStackAndContainment) {
    Stage s;
    std::vector<std::string> moves;
    s.nav->pushViewController(s.b, false);
    s.nav->pushViewController(s.b, false);
    EXPECT_EQ(s.nav->viewControllers(), (std::vector<std::shared_ptr<UIViewController>>{s.a, s.b}))
        << "a screen is pushed once";
    EXPECT_EQ(s.b->navigationController(), s.nav);
    EXPECT_EQ(s.b->parentViewController(), s.nav);

    // An animated pop works in two steps: the popped screen is returned and the stack shortened at
    // once, but B keeps its parent until the 350ms are over.
    auto popped = s.nav->popViewControllerAnimated(true);
    EXPECT_EQ(popped, s.b);
    EXPECT_EQ(s.nav->topViewController(), s.a) << "the stack changes at once";
    EXPECT_EQ(s.b->parentViewController(), s.nav) << "the child leaves when the transition ends";
    RunLoop::main().advance(350ms);
    EXPECT_EQ(s.b->parentViewController(), nullptr);
    EXPECT_EQ(s.nav->popViewControllerAnimated(true), nullptr) << "the root stays";

    // Replaces the whole stack: the last entry becomes the top, and A, no longer listed, loses its
    // parent.
    s.nav->setViewControllers({s.c, s.d});
    EXPECT_EQ(s.nav->topViewController(), s.d);
    EXPECT_EQ(s.a->parentViewController(), nullptr);
    EXPECT_EQ(s.nav->popToViewController(s.a, false).size(), 0u) << "a screen not on the stack";
    // Returns the screens it removed, here D above C. For A, which isn't on the stack, the list
    // was empty and nothing moved.
    EXPECT_EQ(s.nav->popToViewController(s.c, false), (std::vector<std::shared_ptr<UIViewController>>{s.d}));
}

TEST_F(LifecycleTest, TabSwitchByPersonAsksTheDelegate) {
    // Logs into the same log as the screens, so the expected lists show where the questions fall
    // among the appearance callbacks. Setting allow to false makes it veto a selection.
    struct Delegate : UITabBarControllerDelegate {
        bool allow = true;
        Log* log;
        bool tabBarControllerShouldSelectViewController(UITabBarController&,
                                                        const std::shared_ptr<UIViewController>& c) override {
            log->push_back("should select " + c->className());
            return allow;
        }
        void tabBarControllerDidSelectViewController(UITabBarController&,
                                                     const std::shared_ptr<UIViewController>& c) override {
            log->push_back("did select " + c->className());
        }
    };
    Log log;
    auto window = std::make_shared<UIWindow>();
    auto one = std::make_shared<RecordingScreen>("T1", &log);
    auto two = std::make_shared<RecordingScreen>("T2", &log);
    auto tabs = std::make_shared<UITabBarController>();
    auto delegate = std::make_shared<Delegate>();
    // The pointer has no initial value, so it is set before the delegate is handed to the tabs.
    delegate->log = &log;
    tabs->setViewControllers({one, two});
    tabs->setDelegate(delegate);
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    // T2 stays unloaded until it is first selected; its load entry comes with the switch below.
    EXPECT_EQ(log, (Log{"T1 load", "T1 will appear", "T1 did appear"}));

    log.clear();
    // The delegate is asked before T2 loads and told after both screens have settled. Unlike in a
    // push, the arriving screen's "will" entry comes before the leaving one's.
    tabs->selectTabByUser(1);
    EXPECT_EQ(log, (Log{"should select T2", "T2 load", "T2 will appear", "T1 will disappear",
                        "T1 did disappear", "T2 did appear", "did select T2"}));
    EXPECT_EQ(tabs->selectedIndex(), 1u);

    log.clear();
    delegate->allow = false;
    tabs->selectTabByUser(0);
    EXPECT_EQ(log, (Log{"should select T1"}));
    EXPECT_EQ(tabs->selectedIndex(), 1u);

    log.clear();
    // allow is still false here, so the switch going through shows that the veto holds for taps
    // alone. T1 was loaded earlier and doesn't load again.
    tabs->setSelectedIndex(0);
    EXPECT_EQ(log, (Log{"T1 will appear", "T2 will disappear", "T2 did disappear", "T1 did appear"}))
        << "selection from code does not ask the delegate";
    // There are two tabs, so 7 is out of range and the selection stays at 0.
    tabs->setSelectedIndex(7);
    EXPECT_EQ(tabs->selectedIndex(), 0u);
}

TEST_F(LifecycleTest, ChildTransitionSwapsViewsAndCompletesOnTheMainLoop) {
    Log log;
    auto window = std::make_shared<UIWindow>();
    auto container = std::make_shared<RecordingScreen>("P", &log);
    auto first = std::make_shared<RecordingScreen>("X", &log);
    auto second = std::make_shared<RecordingScreen>("Y", &log);
    container->addChildViewController(first);
    container->addChildViewController(second);
    // Asking for the views loads P and then X. Y is a child too, but its view isn't requested, so
    // it neither loads nor appears until the transition.
    container->view()->addSubview(first->view());
    window->setRootViewController(container);
    window->makeKeyAndVisible();
    EXPECT_EQ(log,
              (Log{"P load", "X load", "P will appear", "X will appear", "P did appear", "X did appear"}))
        << "only children whose views are shown share the appearance";

    log.clear();
    // Even with a duration of 0 the work is split: the views are swapped and the "will" entries
    // logged within the call, while the "did" entries and the completion wait for the run loop.
    container->transitionFromViewController(first, second, 0, UIViewAnimationOptionNone, nullptr,
                                            [&](bool finished) { log.push_back(finished ? "done" : "cut"); });
    EXPECT_EQ(log, (Log{"Y load", "X will disappear", "Y will appear"}));
    EXPECT_EQ(container->view()->subviews(), (std::vector<std::shared_ptr<UIView>>{second->view()}));
    // Moves no time but lets the loop run what is already due. The log isn't cleared first, so the
    // last list holds all six entries in order.
    RunLoop::main().advance(0ms);
    EXPECT_EQ(
        log, (Log{"Y load", "X will disappear", "Y will appear", "X did disappear", "Y did appear", "done"}));
}
