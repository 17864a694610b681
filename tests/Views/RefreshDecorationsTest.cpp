/*
 * Checks the decorations around scrolling lists: the pull-down header, the push-up footer, the
 * text behind an empty list and the empty-state view with its buttons. Header and footer attach to
 * a scroll view, change its insets and move between refresh states. State and label change during
 * the gesture itself, while the caller's block runs on a later turn of the run loop, so tests run
 * the loop once before they count calls. The last two tests use views on their own, without the
 * list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/PullToRefresh/ScrollViewRefresh.h"
#include "Platform/UIKit/ListActions.h"
#include "Views/BacgroundLabelView.h"
#include "Views/IncreasedView.h"
#include "Views/KAVORefreshFooter.h"
#include "Views/KAVORefreshHeader.h"
#include "support/WidgetFixture.h"

namespace {

// A list of 1000 points of content in a 320 × 400 scroll view on screen.
class RefreshDecorationsTest : public WidgetTest {
protected:
    // The base set-up comes first, as the list is added to the window it provides.
    void SetUp() override {
        WidgetTest::SetUp();
        list = std::make_shared<UIScrollView>(CGRectMake(0, 0, 320, 400));
        list->setContentSize({320, 1000});
        window->addSubview(list);
    }

    // Every text the header's label shows while `action` runs, without repeats.
    static std::vector<std::string> textsDuring(UIScrollView& scrollView,
                                                const std::shared_ptr<UILabel>& label,
                                                const std::function<void()>& action) {
        // Starts with the text shown before the action, so the result tells the whole sequence.
        // Only a text equal to the one just before it is dropped; one that returns after another
        // is listed again.
        std::vector<std::string> texts{label->text()};
        // Samples the label at each change of the scroll view, since texts shown in the middle of
        // a gesture are gone once the action returns.
        int token = scrollView.addChangeObserver([&](UIScrollView&, UIScrollViewChange) {
            if (texts.back() != label->text()) texts.push_back(label->text());
        });
        action();
        // The observer refers to the local texts, so it has to go before this function returns.
        // The read after it catches a text set after the last scroll change.
        scrollView.removeChangeObserver(token);
        if (texts.back() != label->text()) texts.push_back(label->text());
        return texts;
    }

    std::shared_ptr<UIScrollView> list;
};

TEST_F(RefreshDecorationsTest, HeaderTextsFollowPullReleaseAndEnd) {
    int refreshes = 0;
    auto header = KAVORefreshHeader::headerWithRefreshingBlock([&] { ++refreshes; });
    setRefreshHeader(*list, header);
    list->layoutIfNeeded();
    // The header sits just above the content, its 64 points ending at 0. Picture and label share
    // the centre line y 37, which for the label is 22 + 30 / 2.
    EXPECT_EQ(header->frame(), CGRectMake(0, -64, 320, 64));
    EXPECT_EQ(header->imgView->center(), CGPointMake(120, 37));
    EXPECT_EQ(header->stateLabel->frame(), CGRectMake(145.5, 22, 150, 30));

    auto texts =
        textsDuring(*list, header->stateLabel, [&] { EXPECT_TRUE(ScreenInspector::pullToRefresh()); });
    EXPECT_EQ(texts, (std::vector<std::string>{"下拉刷新", "松开即可刷新", "加载中"}));
    EXPECT_EQ(header->state(), RefreshState::Refreshing);
    EXPECT_EQ(list->contentInset().top, 64) << "the header stays in sight while refreshing";
    EXPECT_EQ(list->contentOffset().y, -64);
    EXPECT_EQ(refreshes, 0) << "the list hears it on a later turn";
    RunLoop::main().runOnce();
    EXPECT_EQ(refreshes, 1);

    // Ending gives the 64 points of inset back, and the offset returns from -64 to 0 with it.
    header->endRefreshing();
    EXPECT_EQ(header->stateLabel->text(), "下拉刷新");
    EXPECT_EQ(list->contentInset().top, 0);
    EXPECT_EQ(list->contentOffset().y, 0);
}

TEST_F(RefreshDecorationsTest, AShortPullOrASameStateChangesNothing) {
    int refreshes = 0;
    auto header = KAVORefreshHeader::headerWithRefreshingBlock([&] { ++refreshes; });
    setRefreshHeader(*list, header);
    // 40 points is short of the header's 64, and letting go there starts no refresh.
    list->pullDown(40);
    RunLoop::main().runOnce();
    EXPECT_EQ(header->state(), RefreshState::Idle);
    EXPECT_EQ(refreshes, 0);

    // A text the header does not set itself, so it survives only if setState leaves the label
    // untouched.
    header->stateLabel->setText("marker");
    header->setState(RefreshState::Idle);
    EXPECT_EQ(header->stateLabel->text(), "marker");
    header->setState(RefreshState::NoMoreData);
    EXPECT_EQ(header->stateLabel->text(), "marker") << "no text for that state";
}

TEST_F(RefreshDecorationsTest, HeaderStartedOffScreenRefreshesOnceShown) {
    int refreshes = 0;
    auto header = KAVORefreshHeader::headerWithRefreshingBlock([&] { ++refreshes; });
    auto offScreen = std::make_shared<UIScrollView>(CGRectMake(0, 0, 320, 400));
    setRefreshHeader(*offScreen, header);
    // Without a window the request waits as WillRefresh, with the idle text still showing; adding
    // the scroll view to the window turns it into a running refresh.
    header->beginRefreshing();
    EXPECT_EQ(header->state(), RefreshState::WillRefresh);
    EXPECT_EQ(header->stateLabel->text(), "下拉刷新");
    window->addSubview(offScreen);
    EXPECT_EQ(header->state(), RefreshState::Refreshing);
    EXPECT_EQ(header->stateLabel->text(), "加载中");
    RunLoop::main().runOnce();
    EXPECT_EQ(refreshes, 1);
}

TEST_F(RefreshDecorationsTest, FooterLoadsOnlyWhenPushedPastTheEndAndShowsItsSpinnerOnlyThen) {
    int loads = 0;
    auto footer = KAVORefreshFooter::footerWithRefreshingBlock([&] { ++loads; });
    setRefreshFooter(*list, footer);
    list->layoutIfNeeded();
    EXPECT_EQ(footer->frame(), CGRectMake(0, 1000, 320, 64));
    EXPECT_EQ(list->contentInset().bottom, 64);

    struct Expected {
        const char* text;
        bool spinnerShown;
        CGPoint labelCenter;
    };
    // Compares text, spinner and label position together, since a change of state has to move all
    // three.
    auto check = [&](const Expected& e) {
        EXPECT_EQ(footer->stateLabel->text(), e.text);
        EXPECT_EQ(footer->imgView->isHidden(), !e.spinnerShown);
        EXPECT_EQ(footer->stateLabel->center(), e.labelCenter);
    };
    const Expected idle{"上拉加载更多", false, {200, 32}};
    // Beside the spinner (centred at x 132, 28 wide): from its right edge + 10, 150 wide.
    const Expected loading{"加载中", true, {146 + 10 + 75, 32}};
    const Expected exhausted{"没有更多内容", false, {200, 32}};

    check(idle);
    // Scrolling exactly to the end is not a push past it and starts no load; the run loop turn
    // that follows rules out a late one.
    list->setContentOffset({0, list->maximumContentOffset().y});
    EXPECT_EQ(loads, 0) << "automatic loading is off";
    RunLoop::main().runOnce();
    EXPECT_EQ(loads, 0);

    EXPECT_TRUE(ScreenInspector::scrollToEnd());
    check(loading);
    RunLoop::main().runOnce();
    EXPECT_EQ(loads, 1);

    footer->endRefreshing();
    check(idle);
    // No load is under way here: the footer goes from idle straight to exhausted, and a further
    // push to the end does not bring it out of that.
    footer->endRefreshingWithNoMoreData();
    check(exhausted);
    list->scrollToEnd();
    RunLoop::main().runOnce();
    EXPECT_EQ(loads, 1) << "nothing more to load";

    footer->resetNoMoreData();
    check(idle);
    list->setContentSize({320, 2000});
    EXPECT_EQ(footer->frame().origin.y, 2000) << "the footer follows the content's end";
}

// The 64 points of bottom inset go with a footer in view: hiding it or replacing it with nullptr
// brings the inset to 0, and showing it again restores 64.
TEST_F(RefreshDecorationsTest, HiddenFooterGivesBackItsInsetAndDoesNotLoad) {
    int loads = 0;
    auto footer = KAVORefreshFooter::footerWithRefreshingBlock([&] { ++loads; });
    setRefreshFooter(*list, footer);
    footer->setHidden(true);
    EXPECT_EQ(list->contentInset().bottom, 0);
    list->scrollToEnd();
    RunLoop::main().runOnce();
    EXPECT_EQ(loads, 0);
    footer->setHidden(false);
    EXPECT_EQ(list->contentInset().bottom, 64);
    setRefreshFooter(*list, nullptr);
    EXPECT_EQ(list->contentInset().bottom, 0);
    EXPECT_EQ(refreshFooter(*list), nullptr);
}

TEST_F(RefreshDecorationsTest, EmptyListTextIsCutAtItsWidth) {
    auto background = std::make_shared<BacgroundLabelView>(CGRectMake(0, 0, 320, 400));
    // Centred in 320 by 400: (320 - 100) / 2 = 110 and (400 - 20) / 2 = 190.
    EXPECT_EQ(background->bacgroundLabel->frame(), CGRectMake(110, 190, 100, 20));
    background->setTipString("暂无内容");
    EXPECT_EQ(background->bacgroundLabel->displayedLines(), std::vector<std::string>{"暂无内容"});
    background->setTipString("这是一段比标签宽得多的提示文字");
    // The long text must neither widen the label nor wrap; it comes out as one shortened line.
    EXPECT_EQ(background->bacgroundLabel->frame().size, CGSizeMake(100, 20));
    auto lines = background->bacgroundLabel->displayedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0], "这是一段比标签宽得多的提示文字");
}

TEST_F(RefreshDecorationsTest, EmptyStateLayoutFollowsTheTypeAndTapsRunTheCallbacks) {
    struct Case {
        uint64_t type;
        const char* layout;
        bool hasBind;
    };
    // Type 5 covers a value beyond 0 and 1; it gets the same full layout as 1.
    const Case cases[] = {{0, "IncreasedOnly", false}, {1, "IncreasedAll", true}, {5, "IncreasedAll", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto view = std::make_shared<IncreasedView>(CGRectMake(0, 0, 320, 400), c.type);
        EXPECT_EQ(view->layoutName(), c.layout);
        EXPECT_EQ(view->bindStudentNumBtn.lock() != nullptr, c.hasBind);
        // The subscribe button sits in one of two weakly held fields depending on the layout, so
        // the second is tried when the first locks to null.
        auto subscribe = view->attentionSubcribeBtn.lock() ? view->attentionSubcribeBtn.lock()
                                                           : view->attentionSubcribeBtnR.lock();
        ASSERT_NE(subscribe, nullptr);

        subscribe->tap();  // no callback yet: nothing happens
        int binds = 0, subscribes = 0;
        view->setBindBlock([&] { ++binds; });
        view->setAttentionBlock([&] { ++subscribes; });
        subscribe->tap();
        if (auto bind = view->bindStudentNumBtn.lock()) bind->tap();
        EXPECT_EQ(subscribes, 1);
        EXPECT_EQ(binds, c.hasBind ? 1 : 0);
    }
}

}  // namespace
