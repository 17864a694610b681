/*
 * Checks how navigation and tab bars place a screen's view and inset its scroll view, and how an
 * overlay on a list stays between those bars. Tests build a window holding a navigation
 * controller, which holds the screen directly or inside a tab bar controller. Frames and insets
 * are brought up to date when the window lays out, so a change to a bar is followed by layoutNow
 * before anything is read. Positions are compared in window coordinates, on a screen 320 by 568,
 * and each window is hidden when its case is done.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIScrollView.h"
#include "Platform/UIKit/UITabBarController.h"
#include "Platform/UIKit/UIWindow.h"
#include "Platform/UIKit/ViewOverlay.h"
#include "UIKitTestSupport.h"

namespace {

// A screen with a long scroll view: its view, or the first subview at `listTop`.
class ScrollingScreen : public UIViewController {
public:
    std::shared_ptr<UIScrollView> list = std::make_shared<UIScrollView>(UIScreen::mainScreen().bounds());
    // loadView reads this and `listTop`, so they have to be set before the screen's view loads.
    bool listIsView = true;
    CGFloat listTop = 0;
    // Set when the view loads, before the bars' share is added, so the final inset is the sum of
    // both.
    UIEdgeInsets ownInset;
    std::function<void(ScrollingScreen&)> onLoad;

    void loadView() override {
        list->setContentSize({320, 2000});
        // The list itself becomes the view, so the base class must not make one of its own.
        if (listIsView) return setView(list);
        UIViewController::loadView();
        // Whatever `listTop` is, the list still ends at the screen's bottom, 568.
        list->setFrame(CGRectMake(0, listTop, 320, 568 - listTop));
        view()->addSubview(list);
    }
    void viewDidLoad() override {
        list->setContentInset(ownInset);
        // Runs after the own inset is in place, so a case can change the screen's settings as an
        // app would in viewDidLoad.
        if (onLoad) onLoad(*this);
    }
};

// The navigation controller stays null until the test makes it, because its root depends on
// whether the case uses tabs.
struct Placement {
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
    std::shared_ptr<ScrollingScreen> screen = std::make_shared<ScrollingScreen>();
    std::shared_ptr<UINavigationController> navigation;
};

// `arrange` runs after the navigation controller exists but before the window shows; `change` runs
// after the first layout. Either may be null, which means nothing to do.
struct InsetCase {
    const char* name;
    std::function<void(Placement&)> arrange;
    bool inTabs;
    // After the screen has shown and the window has laid out.
    std::function<void(Placement&)> change;
    // `frameTop` is the top of the screen's view in the window. The insets are totals, with the
    // screen's own inset included.
    CGFloat frameTop, insetTop, insetBottom;
};

const std::vector<InsetCase>& insetCases() {
    // A translucent bar leaves the view at 0 and adds 64 to the top inset; an opaque one moves the
    // view down to 64 and adds nothing. The tab bar adds 49 at the bottom. With an own inset of 10
    // and 5, the totals under a translucent bar alone are 74 and 5.
    static const std::vector<InsetCase> cases = {
        {"under a translucent bar", nullptr, false, nullptr, 0, 64, 0},
        {"under an opaque bar", [](Placement& p) { p.navigation->navigationBar()->setTranslucent(false); }, false,
         nullptr, 64, 0, 0},
        {"the bar turns opaque once shown", nullptr, false,
         [](Placement& p) { p.navigation->navigationBar()->setTranslucent(false); }, 64, 0, 0},
        {"the bar turns translucent once shown",
         [](Placement& p) { p.navigation->navigationBar()->setTranslucent(false); }, false,
         [](Placement& p) { p.navigation->navigationBar()->setTranslucent(true); }, 0, 64, 0},
        {"a hidden bar", [](Placement& p) { p.navigation->setNavigationBarHidden(true); }, false, nullptr, 0, 0, 0},
        {"over a translucent tab bar", nullptr, true, nullptr, 0, 64, 49},
        {"the adjustment turned off on load",
         [](Placement& p) {
             // The case has both bars, so this shows that neither the 64 nor the 49 is added.
             p.screen->onLoad = [](ScrollingScreen& s) { s.setAutomaticallyAdjustsScrollViewInsets(false); };
         },
         true, nullptr, 0, 0, 0},
        {"the adjustment turned off once shown", nullptr, false,
         [](Placement& p) { p.screen->setAutomaticallyAdjustsScrollViewInsets(false); }, 0, 0, 0},
        {"no extended edges",
         [](Placement& p) {
             // With no extended edges the view starts below the bar even though the bar is
             // translucent, so no inset is needed.
             p.screen->onLoad = [](ScrollingScreen& s) { s.setEdgesForExtendedLayout(UIRectEdgeNone); };
         },
         false, nullptr, 64, 0, 0},
        {"the list as first subview", [](Placement& p) { p.screen->listIsView = false; }, false, nullptr, 0, 64, 0},
        {"the list laid out below the bar",
         [](Placement& p) {
             // This list already starts at 64, clear of the bar, and an added inset would leave a
             // gap above its first row.
             p.screen->listIsView = false;
             p.screen->listTop = 64;
         },
         false, nullptr, 0, 0, 0},
        {"the screen's own inset", [](Placement& p) { p.screen->ownInset = UIEdgeInsetsMake(10, 0, 5, 0); }, false,
         nullptr, 0, 74, 5},
    };
    return cases;
}

}  // namespace

class BarInsetsTest : public UIKitTest {};

TEST_F(BarInsetsTest, AScrollViewUnderTranslucentBarsStartsItsContentBelowThem) {
    for (const auto& c : insetCases()) {
        SCOPED_TRACE(c.name);
        Placement p;
        std::shared_ptr<UIViewController> shown = p.screen;
        std::shared_ptr<UITabBarController> tabs;
        if (c.inTabs) {
            tabs = std::make_shared<UITabBarController>();
            tabs->setViewControllers({p.screen});
            shown = tabs;
        }
        p.navigation = std::make_shared<UINavigationController>(shown);
        // Has to come after the navigation controller is made, since cases reach for its bar, and
        // before the window shows, so the first layout already sees the settings.
        if (c.arrange) c.arrange(p);
        p.window->setRootViewController(p.navigation);
        p.window->makeKeyAndVisible();
        p.window->layoutNow();
        if (c.change) {
            c.change(p);
            p.window->layoutNow();
        }

        UIEdgeInsets inset = p.screen->list->contentInset();
        // A null target means window coordinates. When the list is the view, its bounds start at
        // the scroll offset, and the conversion takes that out again, so the result is where the
        // view sits.
        CGRect frame = p.screen->view()->convertRectToView(p.screen->view()->bounds(), nullptr);
        EXPECT_EQ(frame.origin.y, c.frameTop);
        EXPECT_EQ(inset.top, c.insetTop);
        EXPECT_EQ(inset.bottom, c.insetBottom);
        // The scroll indicator gets the bars' share only: with an own top inset of 10 the content
        // inset is 74, but the indicator's is 64.
        EXPECT_EQ(p.screen->list->scrollIndicatorInsets().top, c.insetTop - p.screen->ownInset.top);
        EXPECT_EQ(p.screen->list->contentOffset().y, -inset.top) << "the first row shows just below the bar";
        p.window->setHidden(true);
    }
}

TEST_F(BarInsetsTest, AListScrolledAwayKeepsItsPlaceWhenTheBarChanges) {
    Placement p;
    p.navigation = std::make_shared<UINavigationController>(p.screen);
    p.window->setRootViewController(p.navigation);
    p.window->makeKeyAndVisible();
    p.window->layoutNow();
    // A list resting at its top moves along with its inset, as the cases above show. At 300 it is
    // away from the top, so losing the 64 inset must leave the offset alone.
    p.screen->list->setContentOffset({0, 300});

    p.navigation->navigationBar()->setTranslucent(false);
    p.window->layoutNow();

    EXPECT_EQ(p.screen->list->contentInset().top, 0);
    EXPECT_EQ(p.screen->list->contentOffset().y, 300);
    p.window->setHidden(true);
}

// The list keeps room at its end for a footer, which is content, not a bar over what shows.
TEST_F(BarInsetsTest, AnOverlayCoversWhatShowsBetweenTheBarsWhereverTheListIsScrolledAndStaysInFront) {
    // `lowered` is the list's offset when the overlay is added, and `scrolledTo` the offset it
    // moves to afterwards. -64 is the resting place at the top, under an inset of 64.
    struct Case {
        const char* name;
        CGFloat lowered;
        CGFloat scrolledTo;
    };
    const Case cases[] = {
        {"lowered at the top, content scrolled down", -64, 900},
        {"lowered far down, content scrolled back up", 1000, -64},
        {"lowered halfway, content scrolled to the end", 400, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Placement p;
        // The footer room makes the list's bottom inset 44 + 49 = 93, but only the tab bar's 49
        // may shorten the overlay.
        p.screen->ownInset = UIEdgeInsetsMake(0, 0, 44, 0);
        auto tabs = std::make_shared<UITabBarController>();
        tabs->setViewControllers({p.screen});
        p.navigation = std::make_shared<UINavigationController>(tabs);
        p.window->setRootViewController(p.navigation);
        p.window->makeKeyAndVisible();
        p.window->layoutNow();
        auto list = p.screen->list;
        list->setContentOffset({0, c.lowered});
        // The overlay is sized for the offset the list has at this moment, so the offset must be
        // set first.
        auto overlay = std::make_shared<UIView>(overlayBounds(*list));
        addOverlay(list, overlay);
        // From below the navigation bar to above the tab bar: 568 - 64 - 49 leaves a height of
        // 455.
        const CGRect between{{0, 64}, {320, 568 - 64 - 49}};
        EXPECT_EQ(overlay->convertRectToView(overlay->bounds(), nullptr), between);

        // Added after the overlay, this row would normally lie in front of it. At `scrolledTo` +
        // 64 it shows right under the navigation bar once scrolled, where the overlay also is, so
        // the overlay has to come back to the front.
        list->addSubview(std::make_shared<UIView>(CGRectMake(0, c.scrolledTo + 64, 320, 44)));
        list->setContentOffset({0, c.scrolledTo});

        EXPECT_EQ(overlay->convertRectToView(overlay->bounds(), nullptr), between);
        EXPECT_EQ(list->subviews().back(), overlay);
        // A person's drag moves the content several times before it rests; the overlay follows each.
        ASSERT_TRUE(list->scrollToEnd());
        EXPECT_EQ(overlay->convertRectToView(overlay->bounds(), nullptr), between);
        ASSERT_TRUE(list->pullDown());
        EXPECT_EQ(overlay->convertRectToView(overlay->bounds(), nullptr), between);
        p.window->setHidden(true);
    }
}

namespace {

// A screen laid out for the whole screen at load, as an interface file lays it out: a list that
// follows the view's height and an input bar kept at its bottom.
class BottomBarScreen : public UIViewController {
public:
    std::shared_ptr<UIScrollView> list;
    std::shared_ptr<UIView> inputBar;

    void viewDidLoad() override {
        // The frames are worked out from the view's size at load, whatever it is; from then on the
        // masks alone keep the two parts fitted.
        CGSize size = view()->bounds().size;
        list = std::make_shared<UIScrollView>(CGRectMake(0, 0, size.width, size.height - 49));
        list->setContentSize({320, 2000});
        list->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        inputBar = std::make_shared<UIView>(CGRectMake(0, size.height - 49, size.width, 49));
        // The bar's top margin takes the whole change in height while the list takes it as height,
        // so the two keep touching. If the view goes from 568 to 504, the list ends at 455 and the
        // bar starts there.
        inputBar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
        view()->addSubview(list);
        view()->addSubview(inputBar);
    }
};

// Makes the navigation bar opaque while it shows, and leaves it so, as a detail page may.
class OpaqueBarScreen : public UIViewController {
public:
    void viewWillAppear(bool animated) override {
        UIViewController::viewWillAppear(animated);
        // The bar belongs to the navigation controller and not to this screen, so the next screen
        // pushed finds it opaque. A screen outside a navigation controller has no bar to change.
        if (auto navigation = navigationController()) navigation->navigationBar()->setTranslucent(false);
    }
};

struct ReachedCase {
    const char* name;
    bool afterOpaqueBarScreen;
    // Once the screen shows.
    std::function<void(UINavigationController&)> change;
    CGFloat viewTop, insetTop;
};

}  // namespace

TEST_F(BarInsetsTest, AScreenFitsItsViewAndItsListsInsetWhicheverScreenCameBefore) {
    // With the bar showing, view top and inset add up to 64 in each row, so the first row of the
    // list lands in the same place. With it hidden both are 0, even after an opaque bar.
    const std::vector<ReachedCase> cases = {
        {"reached fresh under the translucent bar", false, nullptr, 0, 64},
        {"after a screen that made the bar opaque", true, nullptr, 64, 0},
        {"the bar turns translucent while it shows", true,
         [](UINavigationController& n) { n.navigationBar()->setTranslucent(true); }, 0, 64},
        {"the bar turns opaque while it shows", false,
         [](UINavigationController& n) { n.navigationBar()->setTranslucent(false); }, 64, 0},
        {"the bar hidden while it shows", true, [](UINavigationController& n) { n.setNavigationBarHidden(true); },
         0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = std::make_shared<UIWindow>();
        auto first = std::make_shared<UIViewController>();
        auto navigation = std::make_shared<UINavigationController>(first);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        window->layoutNow();
        if (c.afterOpaqueBarScreen) {
            navigation->pushViewController(std::make_shared<OpaqueBarScreen>(), false);
            // Laying out here lets the opaque screen appear and change the bar before the screen
            // under test is pushed.
            window->layoutNow();
        }
        auto screen = std::make_shared<BottomBarScreen>();
        navigation->pushViewController(screen, false);
        window->layoutNow();
        if (c.change) {
            c.change(*navigation);
            window->layoutNow();
        }

        CGRect view = screen->view()->convertRectToView(screen->view()->bounds(), nullptr);
        CGRect list = screen->list->convertRectToView(screen->list->bounds(), nullptr);
        CGRect bar = screen->inputBar->convertRectToView(screen->inputBar->bounds(), nullptr);
        EXPECT_EQ(view.origin.y, c.viewTop);
        // Under an opaque bar the view starts at 64 and is 504 high, so a bar that had kept its
        // place from a 568-high load would end at 632.
        EXPECT_EQ(CGRectGetMaxY(bar), 568) << "the input bar ends at the screen's bottom";
        EXPECT_EQ(CGRectGetMaxY(list), CGRectGetMinY(bar)) << "the list ends at the input bar";
        EXPECT_EQ(screen->list->contentInset().top, c.insetTop);
        EXPECT_EQ(screen->list->contentOffset().y, -c.insetTop) << "the first row shows just below the bar";
        window->setHidden(true);
    }
}
