/*
 * Checks the placeholder that the activity feed and the group member list show when they are
 * empty. Each case pairs a function that opens the screen with the look expected of it, and a
 * single loop opens it, waits for the title and compares the placeholder with the case.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Controllers/Chat/CommunicateViewController.h"
#include "Controllers/Chat/ShowGroupMemberViewController.h"
#include "Platform/ListViews/EmptyDataSet.h"
#include "support/ChatScreenFixture.h"

namespace {

class ChatEmptyListsTest : public ChatScreenFixture {};

TEST_F(ChatEmptyListsTest, TheFeedAndTheMemberListShowTheirOwnEmptyState) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<UITableView>()> open;
        const char* title;
        const char* image;
        CGFloat fontSize;
        // Distance of the title's centre from the middle of the table; a negative value is higher
        // up.
        CGFloat offset;
        bool scrolls;
    };
    const Case cases[] = {
        {"activity feed",
         [&] {
             auto feed = std::make_shared<CommunicateViewController>(create<CommunicateViewModel>(app->services));
             show(feed);
             return feed->tableView();
         },
         "还没有最新动态", "noChat", 13, -88, true},
        {"member list",
         [&] {
             auto list = std::make_shared<ShowGroupMemberViewController>();
             show(list);
             return list->tableView;
         },
         "数据异常", "noChat.png", 18, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = c.open();
        // The placeholder may appear only after a load has ended, so its title is awaited before
        // the view is looked up.
        runUntil([&] { return ScreenInspector::findViewWithText(c.title) != nullptr; });
        auto empty = EmptyDataSetView::emptyDataSetView(*table);
        ASSERT_TRUE(empty);
        EXPECT_FALSE(empty->isHidden());
        EXPECT_EQ(empty->backgroundColor(), UIColor::colorWithRed(0.94, 0.94, 0.96, 1));
        EXPECT_EQ(empty->titleLabel()->text(), c.title);
        EXPECT_EQ(empty->titleLabel()->font().pointSize(), c.fontSize);
        ASSERT_TRUE(empty->imageView()->image());
        EXPECT_EQ(empty->imageView()->image()->name(), c.image);
        EXPECT_FALSE(empty->imageView()->isHidden());
        CGRect title = empty->titleLabel()->frame();
        // With an offset of -88, a table 500 points high must have the title centred at 250 - 88 =
        // 162.
        EXPECT_EQ(CGRectGetMidY(title), table->bounds().size.height / 2 + c.offset);
        EXPECT_LT(CGRectGetMaxY(empty->imageView()->frame()), title.origin.y) << "the image stands above the title";
        EXPECT_EQ(table->isScrollEnabled(), c.scrolls);
        navigation()->popToRootViewControllerAnimated(false);
    }
}

}  // namespace
