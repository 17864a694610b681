/*
 * Checks when a control fires its actions, who receives them and how its state is put together. A
 * control keeps a list of targets, each with a mask of events, and tap or
 * sendActionsForControlEvents runs the entries whose mask matches. Screen is a target that records
 * the calls made to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/UIKit/UIControl.h"

namespace {

// Offers both forms of action, one without arguments and one that receives the sender. The kept
// senders own the control, while the control does not own its targets, so the two do not keep each
// other alive.
class Screen : public Object {
public:
    void pressed() { ++presses; }
    void pressedBy(const std::shared_ptr<UIControl>& sender) { senders.push_back(sender); }
    int presses = 0;
    std::vector<std::shared_ptr<UIControl>> senders;
};

}  // namespace

TEST(ControlTest, TapFiresOnlyWhenEnabledVisibleAndInteractive) {
    auto root = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
    auto container = std::make_shared<UIView>(CGRectMake(0, 0, 100, 100));
    auto control = std::make_shared<UIControl>(CGRectMake(0, 0, 50, 30));
    root->addSubview(container);
    container->addSubview(control);
    std::vector<std::string> events;
    control->addTarget(
        nullptr, [&](const auto&) { events.push_back("down"); }, UIControlEventTouchDown);
    control->addTarget(
        nullptr, [&](const auto&) { events.push_back("up"); }, UIControlEventTouchUpInside);

    struct Case {
        const char* name;
        std::function<void()> change;
        bool fires;
    };
    // tap must look at the ancestors as well as the control itself. Alpha 0.005 is below the 0.01
    // at which UIKit stops passing touches to a view, while 0.5 is well above it.
    const std::vector<Case> cases = {
        {"plain", [] {}, true},
        {"disabled", [&] { control->setEnabled(false); }, false},
        {"hidden", [&] { control->setHidden(true); }, false},
        {"ancestor hidden", [&] { container->setHidden(true); }, false},
        {"ancestor transparent", [&] { container->setAlpha(0.005); }, false},
        {"half transparent", [&] { container->setAlpha(0.5); }, true},
        {"not interactive", [&] { control->setUserInteractionEnabled(false); }, false},
        {"ancestor not interactive", [&] { container->setUserInteractionEnabled(false); }, false},
        {"selected", [&] { control->setSelected(true); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case on both views, since all cases share them. The events are
        // cleared before the change, so only this case's tap is recorded.
        for (auto& v :
             {std::static_pointer_cast<UIView>(container), std::static_pointer_cast<UIView>(control)}) {
            v->setHidden(false);
            v->setAlpha(1);
            v->setUserInteractionEnabled(true);
        }
        control->setEnabled(true);
        control->setSelected(false);
        events.clear();
        c.change();
        EXPECT_EQ(control->tap(), c.fires);
        const std::vector<std::string> expected =
            c.fires ? std::vector<std::string>{"down", "up"} : std::vector<std::string>{};
        EXPECT_EQ(events, expected);
        EXPECT_FALSE(control->isHighlighted());
    }
}

TEST(ControlTest, TargetActionsFollowEventsTargetsAndOrder) {
    auto control = std::make_shared<UIControl>();
    auto screen = std::make_shared<Screen>();
    auto other = std::make_shared<Screen>();
    // A mask can join several events, and the action runs when any one of them is sent.
    control->addTarget(screen, &Screen::pressed, UIControlEventTouchUpInside | UIControlEventValueChanged);
    control->addTarget(other, &Screen::pressedBy, UIControlEventValueChanged);

    control->sendActionsForControlEvents(UIControlEventValueChanged);
    EXPECT_EQ(screen->presses, 1);
    ASSERT_EQ(other->senders.size(), 1u);
    EXPECT_EQ(other->senders[0], control);

    control->sendActionsForControlEvents(UIControlEventEditingChanged);
    EXPECT_EQ(screen->presses, 1);

    // Takes away one event of the two, so screen still answers the touch event sent next.
    control->removeTarget(screen, UIControlEventValueChanged);
    control->sendActionsForControlEvents(UIControlEventValueChanged);
    EXPECT_EQ(screen->presses, 1);
    control->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(screen->presses, 2);
    // The union over the targets left: the touch event from screen and the value event from other.
    EXPECT_EQ(control->allControlEvents(), UIControlEventTouchUpInside | UIControlEventValueChanged);

    // A target that has gone is not called and keeps nothing alive.
    std::weak_ptr<Screen> gone = other;
    other.reset();
    EXPECT_TRUE(gone.expired());
    control->sendActionsForControlEvents(UIControlEventValueChanged);

    // A null target with no event mask clears the whole list.
    control->removeTarget(nullptr);
    EXPECT_EQ(control->allControlEvents(), 0u);
}

TEST(ControlTest, StateCombinesTheFlags) {
    auto control = std::make_shared<UIControl>();
    EXPECT_EQ(control->state(), UIControlStateNormal);
    control->setEnabled(false);
    // The state is a set of bits, so a control that is disabled and selected carries both.
    control->setSelected(true);
    EXPECT_EQ(control->state(), UIControlStateDisabled | UIControlStateSelected);
}
