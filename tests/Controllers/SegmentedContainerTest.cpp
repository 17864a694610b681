/*
 * Exercises a container that shows one child screen at a time under a segmented control. The
 * fixture labels three children and hands them over, and the tests compare the control, the
 * current child and the view hierarchy. A tap takes effect only after the run loop has finished
 * the transition, and the delegate is told at that point. A last test checks that a label belongs
 * to a single screen.
 */
#include <gtest/gtest.h>

#include "Categories/SegmentedControlItem.h"
#include "Controllers/BaseClass/KAVOSegmentedControlController.h"
#include "Platform/Foundation/RunLoop.h"
#include "Utils/KAVOViewModelServicesImpl.h"

namespace {

class Listener : public KAVOSegmentedControlControllerDelegate {
public:
    void segmentedControlControllerDidSelectViewController(
        KAVOSegmentedControlController& controller, const std::shared_ptr<UIViewController>& child) override {
        heard.push_back(child);
        // By the time the delegate hears of a switch, the container must already report the new
        // child as current.
        EXPECT_EQ(controller.currentViewController(), child);
    }
    std::vector<std::shared_ptr<UIViewController>> heard;
};

class SegmentedContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The main run loop is shared by the whole process, so work left by another test is
        // dropped before and after each one.
        RunLoop::main().reset();
        for (const char* label : {"上课中", "未开课", "已结课"}) {
            auto child = std::make_shared<UIViewController>();
            // The segment titles come from these labels, so each child gets its label before the
            // container receives it.
            setSegmentedControlItem(*child, std::string(label));
            children.push_back(child);
        }
        container = std::make_shared<KAVOSegmentedControlController>(
            create<KAVOViewModel>(std::make_shared<KAVOViewModelServicesImpl>()));
        // Loads the container's view first, so the children are set on a container that is already
        // on view.
        container->view();
        container->setViewControllers(children);
    }
    void TearDown() override { RunLoop::main().reset(); }

    bool shows(const std::shared_ptr<UIViewController>& child) const {
        // Asking for view() would load a child's view as a side effect; viewIfLoaded() lets a
        // child that was not shown yet count as not shown.
        return child->viewIfLoaded() && child->viewIfLoaded()->superview() == container->view();
    }

    std::vector<std::shared_ptr<UIViewController>> children;
    std::shared_ptr<KAVOSegmentedControlController> container;
};

TEST_F(SegmentedContainerTest, ShowsTheFirstChildWithASegmentPerChild) {
    auto control = container->segmentedControl();
    ASSERT_TRUE(control);
    ASSERT_EQ(control->numberOfSegments(), 3);
    EXPECT_EQ(control->titleForSegmentAtIndex(0), "上课中");
    EXPECT_EQ(control->titleForSegmentAtIndex(2), "已结课");
    EXPECT_EQ(control->selectedSegmentIndex(), 0);
    EXPECT_EQ(container->currentViewController(), children[0]);
    EXPECT_EQ(container->childViewControllers(), children);
    EXPECT_TRUE(shows(children[0]));
    EXPECT_FALSE(shows(children[1]));
    EXPECT_EQ(children[0]->view()->frame(), container->view()->bounds());
    EXPECT_EQ(children[2]->view()->frame(), CGRectMake(0, 0, 320, 568));
}

TEST_F(SegmentedContainerTest, APersonsChoiceSwitchesOnceTheTransitionHasEnded) {
    auto listener = std::make_shared<Listener>();
    container->delegate = listener;

    ASSERT_TRUE(container->segmentedControl()->tapSegment(2));
    // The tap has been accepted, but the first child stays current until the transition ends.
    EXPECT_EQ(container->currentViewController(), children[0]);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !listener->heard.empty(); }));
    EXPECT_EQ(container->currentViewController(), children[2]);
    EXPECT_TRUE(shows(children[2]));
    EXPECT_FALSE(shows(children[0]));

    ASSERT_TRUE(container->segmentedControl()->tapSegment(0));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return listener->heard.size() == 2; }));
    // Exactly one call per tap, in the order of the taps.
    EXPECT_EQ(listener->heard, (std::vector<std::shared_ptr<UIViewController>>{children[2], children[0]}));
    EXPECT_TRUE(shows(children[0]));

    // Selecting from code switches nothing.
    container->segmentedControl()->setSelectedSegmentIndex(1);
    // Gives a wrongly started switch a turn to show itself before the check.
    RunLoop::main().runOnce();
    EXPECT_EQ(container->currentViewController(), children[0]);
}

TEST(SegmentedControlItemTest, StaysWithItsScreenOnly) {
    auto screen = std::make_shared<UIViewController>();
    EXPECT_FALSE(segmentedControlItem(*screen).has_value());
    setSegmentedControlItem(*screen, std::string("A"));
    EXPECT_EQ(std::get<std::string>(*segmentedControlItem(*screen)), "A");
    // The next screen may be allocated at the address just freed; a label stored by address alone
    // would then turn up on it.
    screen.reset();
    auto another = std::make_shared<UIViewController>();
    EXPECT_FALSE(segmentedControlItem(*another).has_value());
}

}  // namespace
