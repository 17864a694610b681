/*
 * Drives a table screen the way a person would, through ScreenInspector, which finds things by the
 * text they show. ChannelList serves as data source, table delegate and search bar delegate at
 * once, and records what reaches it in a single log, so the test can compare the order of taps,
 * typing, deletion and scrolling. The fixture builds the screen anew for each test, so rows
 * deleted in one are back in the next. One test checks the screen's text description, the other a
 * whole session ending behind an alert.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/UIKit/ListActions.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UIAlertView.h"
#include "Platform/UIKit/UISearchBar.h"
#include "Platform/UIKit/UISegmentedControl.h"
#include "Platform/UIKit/UIWindow.h"
#include "UIKitTestSupport.h"

namespace {

// A channel list as the subscription screen shows it: sections by first letter, a search bar
// in the table header, swipe to unfollow.
class ChannelList : public Object,
                    public UITableViewDataSource,
                    public UITableViewDelegate,
                    public UISearchBarDelegate {
public:
    // Runs parallel to channels: letters[0] is the header above channels[0]. Unfollowing removes a
    // row but neither a section nor its letter, so the indexes keep matching even when a section
    // becomes empty.
    std::vector<std::string> letters{"W", "Z"};
    std::vector<std::vector<std::string>> channels{{"王五物理", "吴六化学"}, {"张三数学"}};
    std::vector<std::string> log;

    int numberOfSectionsInTableView(UITableView&) override { return static_cast<int>(channels.size()); }
    int tableViewNumberOfRowsInSection(UITableView&, int section) override {
        return static_cast<int>(channels[static_cast<size_t>(section)].size());
    }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table,
                                                                    const NSIndexPath& ip) override {
        // The identifier has to match the one SetUp registers. A dequeued cell may have served
        // another row, so text and accessory are both set each time.
        auto cell = table.dequeueReusableCellWithIdentifier("Channel", ip);
        cell->textLabel()->setText(channels[static_cast<size_t>(ip.section)][static_cast<size_t>(ip.row)]);
        cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
    std::optional<std::string> tableViewTitleForHeaderInSection(UITableView&, int section) override {
        return letters[static_cast<size_t>(section)];
    }
    // The order matters. The name is logged while it still exists, then the channel is erased, and
    // only then is the table told, because its row counts come from channels and must already
    // agree with the deletion. For row 0.0 the first section shrinks from two channels to one, and
    // 吴六化学 moves up to row 0.
    void tableViewCommitEditingStyle(UITableView& table, UITableViewCellEditingStyle,
                                     const NSIndexPath& ip) override {
        log.push_back("unfollow " + channels[static_cast<size_t>(ip.section)][static_cast<size_t>(ip.row)]);
        auto& section = channels[static_cast<size_t>(ip.section)];
        section.erase(section.begin() + ip.row);
        table.deleteRowsAtIndexPaths({ip}, UITableViewRowAnimation::Automatic);
    }
    // UIKit offers swipe to delete when the data source implements the commit method; here this
    // flag says so.
    bool implementsCommitEditingStyle() const override { return true; }
    std::optional<std::string> tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(
        UITableView&, const NSIndexPath&) override {
        return "取消订阅";
    }
    void tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& ip) override {
        log.push_back("open " + channels[static_cast<size_t>(ip.section)][static_cast<size_t>(ip.row)]);
        table.deselectRowAtIndexPath(ip, true);
    }
    // Only logs and doesn't filter, so all rows remain for the later steps of the test.
    void searchBarTextDidChange(UISearchBar&, const std::string& text) override {
        log.push_back("search " + text);
    }
    // The offset is cut to whole points, which keeps the log entries exact. It is negative when
    // the table is pulled down past its top.
    void scrollViewDidEndDragging(UIScrollView& view, bool) override {
        log.push_back("dragged to " + std::to_string(static_cast<int>(view.contentOffset().y)));
    }
};

class ListScreenTest : public UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        window = std::make_shared<UIWindow>();
        segments = std::make_shared<UISegmentedControl>(
            std::vector<UISegmentedControl::Item>{std::string("已订阅"), std::string("推荐")});
        // The segments take 20 to 64 and the table 64 to 568, so they meet without overlapping and
        // both can be tapped.
        segments->setFrame(CGRectMake(0, 20, 320, 44));
        segments->setSelectedSegmentIndex(0);
        table = std::make_shared<UITableView>(CGRectMake(0, 64, 320, 504), UITableViewStyle::Plain);
        table->registerClass<UITableViewCell>("Channel");
        auto header = std::make_shared<UIView>(CGRectMake(0, 0, 320, 48));
        auto searchBar = std::make_shared<UISearchBar>(CGRectMake(9, 5, 302, 38));
        searchBar->setPlaceholder("搜索");
        searchBar->setDelegate(list);
        header->addSubview(searchBar);
        table->setTableHeaderView(header);
        // Set after the cell class is registered, since the list dequeues by that identifier as
        // soon as the table asks for a cell.
        table->setDataSource(list);
        table->setDelegate(list);
        window->addSubview(segments);
        window->addSubview(table);
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        // The first responder is reached through a static call, not through the fixture, so it is
        // made to resign while this test's views still exist.
        if (auto responder = UIResponder::currentFirstResponder()) responder->resignFirstResponder();
        UIKitTest::TearDown();
    }

    // Created with the fixture, before SetUp hands it to the search bar and the table.
    std::shared_ptr<ChannelList> list = std::make_shared<ChannelList>();
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UISegmentedControl> segments;
    std::shared_ptr<UITableView> table;
};

}  // namespace

TEST_F(ListScreenTest, DescribesTheListScreenAsAPersonReadsIt) {
    // Brackets mark the selected segment, and rows are numbered section.row, so 张三数学 is 1.0. The
    // search bar is listed inside the table because it lives in the table's header view.
    EXPECT_EQ(ScreenInspector::describeScreen(),
              "segments [\"已订阅\"] \"推荐\"\n"
              "table\n"
              "  search bar placeholder \"搜索\"\n"
              "  header \"W\"\n"
              "  row 0.0 disclosure\n"
              "    label \"王五物理\"\n"
              "  row 0.1 disclosure\n"
              "    label \"吴六化学\"\n"
              "  header \"Z\"\n"
              "  row 1.0 disclosure\n"
              "    label \"张三数学\"\n");
}

TEST_F(ListScreenTest, APersonTapsTypesSwipesAndScrollsThroughTheInspector) {
    EXPECT_TRUE(ScreenInspector::tapText("吴六化学"));
    EXPECT_TRUE(ScreenInspector::typeInto("搜索", "物理"));
    EXPECT_TRUE(ScreenInspector::tapText("推荐")) << "a segment is tapped by its title";
    EXPECT_EQ(segments->selectedSegmentIndex(), 1);

    EXPECT_TRUE(ScreenInspector::swipeRowShowing("王五物理"));
    // The button appears with the swipe, titled by the delegate. Tapping it is what runs the
    // commit method, so the channel is still there at this point.
    EXPECT_TRUE(ScreenInspector::describeScreen().find("button \"取消订阅\"") != std::string::npos);
    EXPECT_TRUE(ScreenInspector::tapText("取消订阅"));
    EXPECT_FALSE(ScreenInspector::pickRowShowing("王五物理")) << "the unfollowed channel is gone";
    EXPECT_TRUE(ScreenInspector::pickRowShowing("张三数学"));

    EXPECT_TRUE(ScreenInspector::pullToRefresh());
    EXPECT_TRUE(ScreenInspector::scrollToEnd());
    // Six entries: the segment tap changes only the control's index, and the failed pick reaches
    // no row, so neither leaves one.
    EXPECT_EQ(list->log, (std::vector<std::string>{"open 吴六化学", "search 物理", "unfollow 王五物理",
                                                   "open 张三数学", "dragged to -100", "dragged to 80"}));

    auto alert =
        std::make_shared<UIAlertView>("", "拨打电话", nullptr, "取消", std::vector<std::string>{"确定"});
    alert->show();
    // 张三数学 was picked successfully above and is still in the list, so it is the alert that makes
    // this fail.
    EXPECT_FALSE(ScreenInspector::pickRowShowing("张三数学")) << "nothing behind an alert reacts";
    EXPECT_FALSE(ScreenInspector::scrollToEnd());
}
