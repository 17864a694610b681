/*
 * Builds small view trees by hand and checks how they search, hit-test, convert points, lay out,
 * describe themselves and pass on taps. The named view writes its hook calls into a log shared by
 * several views, which makes the order between parent and child visible. The window test covers
 * state shared by the whole process: the list of visible windows and the key window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/UIKit/UIControl.h"
#include "Platform/UIKit/UIGestureRecognizer.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UIWindow.h"

namespace {

// Records the hooks a view receives and shows its name when described.
class NamedView : public UIView {
public:
    // Without a log the hooks record nothing, which suits tests that just need the name in a
    // description.
    NamedView(std::string name, CGRect frame, std::vector<std::string>* log = nullptr)
        : UIView(frame), name_(std::move(name)), log_(log) {}

    // Adds its own line alone; describeTree visits the children and indents them.
    void describe(ScreenDescription& d) const override { d.addLine(name_); }
    // The same hook runs on entering and on leaving, so the current window tells which of the two
    // it was.
    void didMoveToWindow() override { record(window() ? "in window" : "out of window"); }
    void didMoveToSuperview() override { record(superview() ? "in superview" : "out of superview"); }
    void layoutSubviews() override { record("layout"); }

private:
    void record(const std::string& what) {
        if (log_) log_->push_back(name_ + " " + what);
    }
    std::string name_;
    // Not owned: the vector must outlive the view. The tests declare it before their views, so it
    // is destroyed after them.
    std::vector<std::string>* log_;
};

// Answers yes to taps and takes over the base constructors, so a test can pass the action straight
// in.
class TapRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    bool recognizesTap() const override { return true; }
};

}  // namespace

TEST(ViewTreeTest, ViewWithTagSearchesSelfFirstThenDepthFirst) {
    auto root = std::make_shared<UIView>();
    auto a = std::make_shared<UIView>();
    auto a1 = std::make_shared<UIView>();
    auto b = std::make_shared<UIView>();
    root->addSubview(a);
    a->addSubview(a1);
    root->addSubview(b);
    a1->setTag(7);
    b->setTag(7);
    a->setTag(3);
    root->setTag(3);

    // Both a1 and b carry tag 7. a1 lies deeper, but the search finishes the branch of a before it
    // turns to b.
    EXPECT_EQ(root->viewWithTag(7), a1);
    // a carries tag 3 too, but the view being asked is checked before its children.
    EXPECT_EQ(root->viewWithTag(3), root);
    EXPECT_EQ(b->viewWithTag(7), b);
    EXPECT_EQ(root->viewWithTag(99), nullptr);
}

TEST(ViewTreeTest, HitTestingSkipsHiddenTransparentAndNonInteractiveViews) {
    auto root = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
    auto back = std::make_shared<UIView>(CGRectMake(0, 0, 100, 100));
    auto front = std::make_shared<UIView>(CGRectMake(50, 50, 100, 100));
    auto child = std::make_shared<UIView>(CGRectMake(10, 10, 20, 20));
    root->addSubview(back);
    root->addSubview(front);
    front->addSubview(child);

    // change alters the shared tree just before the hit test; an empty lambda leaves it in its
    // default state.
    struct Case {
        const char* name;
        std::function<void()> change;
        CGPoint point;
        std::shared_ptr<UIView> expected;
    };
    // front covers 50 to 150 and child 60 to 80 in root coordinates, so (55, 55) hits front and
    // (65, 65) hits child. With a bounds origin of (10, 10), (55, 55) becomes (5, 5) + (10, 10) =
    // (15, 15) inside front, which is in child. Moved by 100, front is hit at (165, 65), again
    // (15, 15) inside it.
    const std::vector<Case> cases = {
        {"front wins where both lie", [] {}, {55, 55}, front},
        {"the deepest view", [] {}, {65, 65}, child},
        {"only the back", [] {}, {20, 20}, back},
        {"outside all subviews", [] {}, {300, 300}, root},
        {"hidden front", [&] { front->setHidden(true); }, {65, 65}, back},
        {"transparent front", [&] { front->setAlpha(0.0); }, {65, 65}, back},
        {"non-interactive child", [&] { child->setUserInteractionEnabled(false); }, {65, 65}, front},
        {"bounds origin shifts children",
         [&] { front->setBounds(CGRectMake(10, 10, 100, 100)); },
         {55, 55},
         child},
        {"a translated view",
         [&] { front->setTransform(CGAffineTransformMakeTranslation(100, 0)); },
         {165, 65},
         child},
        {"outside the root", [] {}, {-1, 10}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one tree, so everything a case may change is set back first; otherwise a
        // hidden front would spoil the cases after it.
        front->setHidden(false);
        front->setAlpha(1);
        front->setBounds(CGRectMake(0, 0, 100, 100));
        front->setTransform(CGAffineTransformIdentity);
        child->setUserInteractionEnabled(true);
        c.change();
        EXPECT_EQ(root->hitTest(c.point), c.expected);
    }
}

TEST(ViewTreeTest, ConvertsPointsThroughFramesBoundsAndTransforms) {
    auto window = std::make_shared<UIWindow>();
    auto container = std::make_shared<UIView>(CGRectMake(10, 20, 200, 200));
    auto inner = std::make_shared<UIView>(CGRectMake(5, 5, 50, 50));
    window->addSubview(container);
    container->addSubview(inner);
    // A bounds origin of y 100 scrolls the content up by 100 without moving the container itself.
    container->setBounds(CGRectMake(0, 100, 200, 200));

    // A null view stands for the window. Going up, (1, 1) becomes (6, 6) in the container; then x
    // is 6 + 10 = 16 and y is 6 - 100 + 20 = -74.
    EXPECT_EQ(inner->convertPointToView({1, 1}, nullptr), CGPointMake(16, -74));
    EXPECT_EQ(inner->convertPointFromView({16, -74}, nullptr), CGPointMake(1, 1));
    EXPECT_EQ(container->convertRectToView(inner->frame(), window.get()), CGRectMake(15, -75, 50, 50));

    container->setTransform(CGAffineTransformMakeTranslation(0, -64));
    // The transform shows in the frame: y is 20 - 64 = -44. Points inside move along with it: 5 -
    // 100 + 20 - 64 = -139.
    EXPECT_EQ(container->frame(), CGRectMake(10, -44, 200, 200));
    EXPECT_EQ(inner->convertPointToView({0, 0}, window.get()), CGPointMake(15, -139));
}

TEST(ViewTreeTest, MovesInTheTreeCallTheHooksAndKeepOrder) {
    std::vector<std::string> log;
    auto window = std::make_shared<UIWindow>();
    auto parent = std::make_shared<NamedView>("parent", CGRectMake(0, 0, 10, 10), &log);
    auto child = std::make_shared<NamedView>("child", CGRectMake(0, 0, 10, 10), &log);
    // The parent is in no window yet, so the child hears about its superview but nothing about a
    // window.
    parent->addSubview(child);
    window->addSubview(parent);
    parent->removeFromSuperview();
    // For the view being moved the superview hook comes before the window hook, and the window
    // change then goes down from parent to child. The child gets no superview entry on removal
    // because its own parent stays the same.
    EXPECT_EQ(log, (std::vector<std::string>{"child in superview", "parent in superview", "parent in window",
                                             "child in window", "parent out of superview",
                                             "parent out of window", "child out of window"}));
    EXPECT_EQ(child->superview(), parent);
    EXPECT_EQ(child->window(), nullptr);

    auto a = std::make_shared<UIView>(), b = std::make_shared<UIView>(), c = std::make_shared<UIView>();
    window->addSubview(a);
    window->addSubview(b);
    // Index 0 is the back; the last entry of subviews is the front.
    window->insertSubview(c, 0);
    EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<UIView>>{c, a, b}));
    window->bringSubviewToFront(c);
    EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<UIView>>{a, b, c}));
    // c is already in this window, so inserting it moves it rather than adding it twice.
    window->insertSubviewBelow(c, a);
    EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<UIView>>{c, a, b}));
    // A view has one superview at a time, so adding a to b takes it out of the window's list.
    b->addSubview(a);
    EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<UIView>>{c, b}));
    EXPECT_EQ(a->superview(), b);
}

TEST(ViewTreeTest, SuperviewLinkClearsWhenTheSuperviewGoesAway) {
    auto child = std::make_shared<UIView>();
    {
        // Nothing outside this block holds the parent, and the child's link does not keep it
        // alive. Once the block ends, the link reads as null instead of pointing at a destroyed
        // view.
        auto parent = std::make_shared<UIView>();
        parent->addSubview(child);
        EXPECT_EQ(child->superview(), parent);
    }
    EXPECT_EQ(child->superview(), nullptr);
    EXPECT_EQ(child->window(), nullptr);
}

TEST(ViewTreeTest, LayoutRunsOncePerRequestParentFirst) {
    std::vector<std::string> log;
    auto parent = std::make_shared<NamedView>("parent", CGRectMake(0, 0, 10, 10), &log);
    auto child = std::make_shared<NamedView>("child", CGRectMake(0, 0, 10, 10), &log);
    parent->addSubview(child);
    // Drops the superview entry written while the tree was built, leaving the log for layout
    // alone.
    log.clear();
    parent->layoutIfNeeded();
    // The first call used up the layout that new views start out needing, so this one finds
    // nothing to do.
    parent->layoutIfNeeded();
    EXPECT_EQ(log, (std::vector<std::string>{"parent layout", "child layout"}));

    log.clear();
    child->setFrame(CGRectMake(5, 5, 10, 10));
    parent->layoutIfNeeded();
    EXPECT_TRUE(log.empty()) << "moving without resizing needs no layout";
    // The width goes from 10 to 20, which asks for layout of the child; the parent kept its size
    // and is not laid out again.
    child->setFrame(CGRectMake(5, 5, 20, 10));
    parent->layoutIfNeeded();
    EXPECT_EQ(log, (std::vector<std::string>{"child layout"}));
}

TEST(ViewTreeTest, DescriptionSkipsHiddenTransparentAndClippedViews) {
    auto window = std::make_shared<UIWindow>();
    auto panel = std::make_shared<NamedView>("panel", CGRectMake(0, 0, 320, 100));
    auto inside = std::make_shared<NamedView>("inside", CGRectMake(0, 0, 50, 20));
    // Starts at y 120, below the panel's height of 100, so it is visible until the panel clips.
    auto below = std::make_shared<NamedView>("below", CGRectMake(0, 120, 50, 20));
    auto hidden = std::make_shared<NamedView>("hidden", CGRectMake(0, 0, 50, 20));
    auto faded = std::make_shared<NamedView>("faded", CGRectMake(0, 0, 50, 20));
    auto offscreen = std::make_shared<NamedView>("offscreen", CGRectMake(400, 0, 50, 20));
    // A plain view adds no line and no indent, so its child appears at the top level.
    auto plain = std::make_shared<UIView>();
    auto inPlain = std::make_shared<NamedView>("in plain", CGRectMake(0, 30, 50, 20));
    window->addSubview(panel);
    panel->addSubview(inside);
    panel->addSubview(below);
    panel->addSubview(hidden);
    panel->addSubview(faded);
    window->addSubview(offscreen);
    window->addSubview(plain);
    plain->addSubview(inPlain);
    hidden->setHidden(true);
    faded->setAlpha(0);
    window->makeKeyAndVisible();

    ScreenDescription d;
    window->describeTree(d);
    EXPECT_EQ(d.text(), "panel\n  inside\n  below\nin plain\n");

    panel->setClipsToBounds(true);
    // A fresh description is needed because describeTree adds lines to the one it is given.
    ScreenDescription clipped;
    window->describeTree(clipped);
    EXPECT_EQ(clipped.text(), "panel\n  inside\nin plain\n");
}

TEST(ViewTreeTest, DescriptionShowsControlCharactersEscaped) {
    auto label = std::make_shared<UILabel>(CGRectMake(0, 0, 320, 60));
    label->setNumberOfLines(0);
    label->setText("\x1b]0;kavo\x07\r两行\n文字");

    ScreenDescription d;
    label->describeTree(d);

    EXPECT_EQ(d.text(), "label \"\\u001b]0;kavo\\u0007\\u000d两行\\n文字\"\n");
}

TEST(ViewTreeTest, WindowTapGoesToTheTapRecogniserBeforeTheControl) {
    auto window = std::make_shared<UIWindow>();
    auto card = std::make_shared<UIView>(CGRectMake(0, 0, 100, 100));
    auto control = std::make_shared<UIControl>(CGRectMake(0, 0, 50, 50));
    window->addSubview(card);
    card->addSubview(control);
    int controlTaps = 0, cardTaps = 0;
    control->addTarget(
        nullptr, [&](const auto&) { ++controlTaps; }, UIControlEventTouchUpInside);
    EXPECT_EQ(window->sendTap({10, 10}), nullptr) << "a hidden window takes no touches";
    window->makeKeyAndVisible();

    // The tap returns the view that took it; no recogniser is attached yet, so the control acts on
    // it.
    EXPECT_EQ(window->sendTap({10, 10}), control);
    EXPECT_EQ(controlTaps, 1);

    // Sits on the card, yet it also gets taps that land on the control inside. The card starts at
    // (0, 0), so the location equals the window point.
    auto recognizer = std::make_shared<TapRecognizer>([&](const auto& r) {
        ++cardTaps;
        EXPECT_EQ(r->locationInView(card.get()), CGPointMake(10, 10));
    });
    card->addGestureRecognizer(recognizer);
    window->sendTap({10, 10});
    EXPECT_EQ(cardTaps, 1);
    EXPECT_EQ(controlTaps, 1) << "a recogniser cancels the control's touches";

    // Without cancelling, one tap reaches both: the recogniser counts its second and the control
    // its second as well.
    recognizer->setCancelsTouchesInView(false);
    window->sendTap({10, 10});
    EXPECT_EQ(cardTaps, 2);
    EXPECT_EQ(controlTaps, 2);
}

TEST(WindowTest, WindowsStackByLevelAndHidingTheKeyWindowPassesTheKeyOn) {
    auto main = std::make_shared<UIWindow>();
    auto sheet = std::make_shared<UIWindow>();
    auto overlay = std::make_shared<UIWindow>();
    sheet->setWindowLevel(UIWindowLevelAlert);
    main->makeKeyAndVisible();
    sheet->makeKeyAndVisible();
    overlay->setHidden(false);
    // Ordered by level first, then by when they were shown: overlay came after sheet but stays
    // below it because sheet has the alert level.
    EXPECT_EQ(UIWindow::visibleWindows(), (std::vector<std::shared_ptr<UIWindow>>{main, overlay, sheet}));
    EXPECT_EQ(UIWindow::keyWindow(), sheet);

    sheet->setHidden(true);
    // Hiding the key window hands the key to the frontmost window left, overlay, not back to main,
    // which had it before.
    EXPECT_EQ(UIWindow::keyWindow(), overlay);
    // The window list does not own its windows, so this destroys overlay. Unlike hiding, that
    // passes the key to no one, and main has to ask for it.
    overlay.reset();
    EXPECT_EQ(UIWindow::keyWindow(), nullptr) << "a window that is gone is no longer key";
    main->makeKeyWindow();
    EXPECT_EQ(UIWindow::visibleWindows(), (std::vector<std::shared_ptr<UIWindow>>{main}));
}
