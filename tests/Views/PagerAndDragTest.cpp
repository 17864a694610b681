/*
 * Checks two touch-driven widgets by their exact frames: the tabbed pager and the draggable view.
 * For the pager, a delegate supplies titled pages and records the selections reported to it, while
 * the fixture puts the pager in the window, builds it and lays it out before a test reads a frame.
 * The drag test sends raw touches to a view in the same window and compares where its centre ends
 * up. Animated steps are reached by advancing time, so expectations placed before an advance
 * describe the state in between.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "Views/TazuDragView.h"
#include "Views/UTSlideSwitchView.h"
#include "support/WidgetFixture.h"

using namespace std::chrono_literals;

namespace {

class Pages : public UTSlideSwitchViewDelegate {
public:
    explicit Pages(std::vector<std::string> titles) {
        for (const auto& title : titles) {
            auto page = std::make_shared<UIViewController>();
            page->setTitle(title);
            pages.push_back(page);
        }
    }
    unsigned numberOfTab(UTSlideSwitchView&) override { return static_cast<unsigned>(pages.size()); }
    std::shared_ptr<UIViewController> slideSwitchViewViewOfTab(UTSlideSwitchView&, unsigned index) override {
        // at() throws on an index past the last page, so a pager asking for a tab beyond
        // numberOfTab fails the test instead of reading outside the vector.
        return pages.at(index);
    }
    void slideSwitchViewDidSelectTab(UTSlideSwitchView&, unsigned index) override {
        selected.push_back(index);
    }

    std::vector<std::shared_ptr<UIViewController>> pages;
    // Indices in the order they were reported. Building the pager already adds 0, so a test that
    // counts taps clears this first.
    std::vector<unsigned> selected;
};

class PagerAndDragTest : public WidgetTest {
protected:
    std::shared_ptr<UTSlideSwitchView> pager(const std::shared_ptr<Pages>& pages) {
        auto view = std::make_shared<UTSlideSwitchView>(CGRectMake(0, 64, 320, 504));
        view->slideSwitchViewDelegate = pages;
        window->addSubview(view);
        view->buildUI();
        view->layoutIfNeeded();
        return view;
    }
    static std::shared_ptr<UIButton> tab(const std::shared_ptr<UTSlideSwitchView>& view, int index) {
        // Title buttons carry the tag 100 + index, so tab 1 is found under 101; the result is null
        // when no button has the tag.
        return std::dynamic_pointer_cast<UIButton>(view->topScrollView->viewWithTag(100 + index));
    }
};

TEST_F(PagerAndDragTest, TitleButtonsAreLaidOutByTheNumberOfTabs) {
    auto two = std::make_shared<Pages>(std::vector<std::string>{"在读班级", "历史班级"});
    auto view = pager(two);
    // Each tab is 320 / 2 - 36 = 124 wide. With gaps of 18 the second starts at 18 + 124 + 18 =
    // 160, and the content ends at 160 + 124 + 18 = 302.
    EXPECT_EQ(tab(view, 0)->frame(), CGRectMake(18, 0, 124, 50));
    EXPECT_EQ(tab(view, 1)->frame(), CGRectMake(160, 0, 124, 50));
    EXPECT_EQ(view->topScrollView->contentSize(), CGSizeMake(302, 50));
    EXPECT_TRUE(tab(view, 0)->isSelected());
    EXPECT_EQ(view->shadowImageView->frame(), CGRectMake(18, 0, 124, 50));
    EXPECT_EQ(two->selected, std::vector<unsigned>{0});
    EXPECT_EQ(view->rootScrollView->contentSize().width, 640);
    EXPECT_EQ(two->pages[1]->view()->frame(), CGRectMake(320, 0, 320, 454));

    auto three = pager(std::make_shared<Pages>(std::vector<std::string>{"一", "二", "三"}));
    const CGFloat width = 320.0 / 3 - 36;
    for (int i = 0; i < 3; ++i) {
        // Three tabs are about 70.67 wide, with gaps of (320 - 3 * 70.67) / 4 = 27. The content
        // width is still counted with gaps of 18, which gives about 284.
        EXPECT_NEAR(tab(three, i)->frame().origin.x, 27 + i * (width + 27), 1e-9);
        EXPECT_NEAR(tab(three, i)->frame().size.width, width, 1e-9);
    }
    EXPECT_NEAR(three->topScrollView->contentSize().width, 18 + 3 * (width + 18), 1e-9);
}

TEST_F(PagerAndDragTest, TappingATabMovesTheIndicatorThenThePagesThenReports) {
    auto pages = std::make_shared<Pages>(std::vector<std::string>{"在读班级", "历史班级"});
    auto view = pager(pages);
    pages->selected.clear();

    tab(view, 0)->tap();
    advance(1s);
    EXPECT_TRUE(pages->selected.empty()) << "the selected tab changes nothing";

    tab(view, 1)->tap();
    EXPECT_TRUE(tab(view, 1)->isSelected());
    EXPECT_FALSE(tab(view, 0)->isSelected());
    EXPECT_EQ(view->shadowImageView->frame(), CGRectMake(160, 0, 124, 50));
    EXPECT_EQ(view->rootScrollView->contentOffset().x, 0) << "the pages wait for the indicator";
    EXPECT_TRUE(pages->selected.empty());
    // Within these 100 ms the indicator finishes, the pages move by one width of 320, and the
    // delegate hears of the tab.
    advance(100ms);
    EXPECT_EQ(view->rootScrollView->contentOffset().x, 320);
    EXPECT_EQ(pages->selected, std::vector<unsigned>{1});
    // The remembered channel is the button's tag, 100 + 1, not the page index.
    EXPECT_EQ(view->userSelectedChannelID, 101);
}

TEST_F(PagerAndDragTest, TabTitlesFollowTheirPages) {
    auto pages = std::make_shared<Pages>(std::vector<std::string>{"在读班级", "历史班级"});
    auto view = pager(pages);
    pages->pages[1]->setTitle("已结班级");
    EXPECT_EQ(*tab(view, 1)->titleForState(UIControlStateNormal), "已结班级");
    EXPECT_EQ(*tab(view, 1)->titleForState(UIControlStateSelected), "已结班级");
}

// The axes are judged separately. A 56-point view reaches 28 to each side of its centre: from x
// 280 a move of 30 would put the right edge at 338, past 320, so x stays while y still goes to
// 120. On the left, 38 - 10 = 28 puts the edge exactly at 0 and is accepted; on the right, 282 +
// 10 = 292 puts it exactly at 320 and is refused.
TEST_F(PagerAndDragTest, DragStaysInsideTheParentAndSlidesAlongItsEdges) {
    struct Case {
        const char* name;
        CGSize viewSize;
        CGPoint start;
        bool dragEnable;
        CGPoint move;  // of the finger
        CGPoint center;
    };
    const Case cases[] = {
        {"free move", {56, 56}, {100, 100}, true, {10, 20}, {110, 120}},
        {"off", {56, 56}, {100, 100}, false, {10, 20}, {100, 100}},
        {"diagonal past the right edge moves down only", {56, 56}, {280, 100}, true, {30, 20}, {280, 120}},
        {"diagonal past the top moves across only", {56, 56}, {100, 40}, true, {10, -20}, {110, 40}},
        {"up to the left edge is allowed", {56, 56}, {38, 100}, true, {-10, 0}, {28, 100}},
        {"the right edge itself is not", {56, 56}, {282, 100}, true, {10, 0}, {282, 100}},
        {"as large as the parent never moves", {320, 568}, {160, 284}, true, {10, 10}, {160, 284}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = std::make_shared<TazuDragView>(CGRect{{0, 0}, c.viewSize});
        view->setCenter(c.start);
        view->dragEnable = c.dragEnable;
        window->addSubview(view);
        UITouch touch{c.start, window, view};
        view->touchesBegan({touch});
        // The finger starts on the view's centre, so its new location is also where an
        // unrestricted drag would put the centre.
        touch.locationInWindow = {c.start.x + c.move.x, c.start.y + c.move.y};
        view->touchesMoved({touch});
        EXPECT_EQ(view->center(), c.center);
        view->removeFromSuperview();
    }
}

}  // namespace
