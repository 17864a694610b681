// Piped sessions that type into a list's search bar by its hint, where the bar hands the keyboard
// on to the search's own bar, also once the bar is scrolled out of view, and that leave the screen
// as it was after a refused command.
#include <gtest/gtest.h>

#include "Platform/UIKit/UISearchBar.h"
#include "Platform/UIKit/UITableView.h"
#include "TerminalFixtureViews.h"
#include "TerminalScreenFixture.h"

namespace {

// As the lists' search bars do: a tap on the list's bar does not edit it but opens the search, a
// darkened screen with a bar of its own that takes the keyboard, starting from `startsWith`.
class SearchOpener : public UISearchBarDelegate {
public:
    explicit SearchOpener(std::shared_ptr<UIWindow> window) : window_(std::move(window)) {}

    std::string startsWith;
    std::shared_ptr<UIView> overlay;
    std::shared_ptr<UISearchBar> bar;
    std::vector<std::string> searched;

    bool searchBarShouldBeginEditing(UISearchBar& listBar) override {
        if (&listBar == bar.get()) return true;
        overlay = std::make_shared<UIView>(window_->bounds());
        overlay->setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
        bar = std::make_shared<UISearchBar>(CGRectMake(0, 20, 320, 44));
        bar->setPlaceholder(listBar.placeholder());
        bar->setText(startsWith);
        bar->setDelegate(std::weak_ptr<UISearchBarDelegate>(self.lock()));
        overlay->addSubview(bar);
        window_->addSubview(overlay);
        bar->becomeFirstResponder();
        return false;
    }
    void searchBarSearchButtonClicked(UISearchBar& searchBar) override {
        searched.push_back(searchBar.text());
    }

    std::weak_ptr<SearchOpener> self;

private:
    std::shared_ptr<UIWindow> window_;
};

class TerminalSearchAndRefusalTest : public TerminalScreenFixture {
protected:
    void SetUp() override {
        TerminalScreenFixture::SetUp();
        window->makeKeyAndVisible();
        opener = std::make_shared<SearchOpener>(window);
        opener->self = opener;
        table = TerminalFixtures::addList(periods, CGRectMake(0, 64, 320, 504), window);
        listBar = std::make_shared<UISearchBar>(CGRectMake(0, 0, 320, 44));
        listBar->setPlaceholder("搜索");
        listBar->setDelegate(opener);
        table->setTableHeaderView(listBar);
    }

    std::shared_ptr<PeriodList> periods = std::make_shared<PeriodList>(1, 40);
    std::shared_ptr<SearchOpener> opener;
    std::shared_ptr<UITableView> table;
    std::shared_ptr<UISearchBar> listBar;
};

}  // namespace

TEST_F(TerminalSearchAndRefusalTest, TheKeysGoToTheSearchsOwnBarThatTheListsBarHandsTheKeyboardTo) {
    std::string transcript = run("type 搜索 张三\ndelete 搜索\nenter 搜索\n");

    EXPECT_EQ(status, 0) << transcript;
    ASSERT_TRUE(opener->bar) << transcript;
    EXPECT_EQ(opener->bar->text(), "张") << transcript;
    EXPECT_EQ(opener->searched, std::vector<std::string>{"张"}) << transcript;
    EXPECT_EQ(listBar->text(), "") << transcript;
    EXPECT_NE(shownAfterEcho(transcript, "type 搜索 张三").find("search bar \"张三\" clear-button editing"),
              std::string::npos)
        << transcript;
}

TEST_F(TerminalSearchAndRefusalTest, TheKeysReachTheListsBarScrolledOutOfViewAsATapDoes) {
    struct Case {
        const char* command;
        const char* searchBarShows;
    };
    const Case cases[] = {
        {"type 搜索 张三", "search bar \"张三\" clear-button editing"},
        {"delete 搜索", "search bar placeholder \"搜索\" editing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        if (opener->overlay) opener->overlay->removeFromSuperview();
        opener->overlay = nullptr;
        table->setContentOffset({0, 600});

        std::string transcript = run(std::string(c.command) + "\n");

        EXPECT_EQ(status, 0) << transcript;
        EXPECT_TRUE(opener->overlay) << transcript;
        EXPECT_NE(shownAfterEcho(transcript, c.command).find(c.searchBarShows), std::string::npos)
            << transcript;
    }
}

TEST_F(TerminalSearchAndRefusalTest, ARefusedCommandLeavesTheListWhereItWasAndTheKeyboardWithWhoHadIt) {
    struct Case {
        const char* command;
        // The text of the list's bar, and what the search's own bar starts with.
        const char* listBarText;
        const char* searchStartsWith;
        bool searchOpens;
    };
    const Case cases[] = {
        // Looked for down the list and back from its top, in vain.
        {"row 第999期", "", "", false},
        // Found further down, in a list that takes no swipe.
        {"swipe 第30期", "", "", false},
        // The search key cannot be pressed in an empty bar: the search does not open for it.
        {"enter 搜索", "", "", false},
        // The bar the keyboard went to is empty: the search opened, the keyboard is put away.
        {"enter 搜索", "第1期", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " with \"" + c.listBarText + "\"");
        listBar->setText(c.listBarText);
        opener->startsWith = c.searchStartsWith;
        if (opener->overlay) opener->overlay->removeFromSuperview();
        opener->overlay = nullptr;
        opener->bar = nullptr;
        table->setContentOffset({0, 0});

        std::string transcript = run(std::string(c.command) + "\n");

        EXPECT_EQ(status, 1) << transcript;
        EXPECT_EQ(table->contentOffset().y, 0) << transcript;
        EXPECT_EQ(UIResponder::currentFirstResponder(), nullptr) << transcript;
        EXPECT_EQ(opener->overlay != nullptr, c.searchOpens) << transcript;
        EXPECT_EQ(shownAfterEcho(transcript, c.command).find("keyboard"), std::string::npos) << transcript;
    }
}
