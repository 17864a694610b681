/*
 * Checks the shared list screen and its view model: sections put into dataSource reach the table
 * on the next turn of the main loop, and the empty view and the load-more view follow the number
 * of rows. Tests fill the view model, load the screen through its view, run one turn and then read
 * the table or call its delegate methods directly. Small subclasses make inner state readable,
 * such as held subscriptions, questions from the table and requested pages. Flags and styles that
 * shape loading are set before the view is first asked for.
 */
#include <gtest/gtest.h>

#include "Controllers/BaseClass/KAVOTableViewController.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/ListViews/EmptyDataSet.h"
#include "Platform/ListViews/InfiniteScrollingView.h"
#include "Platform/UIKit/UIImageView.h"
#include "Utils/KAVOViewModelServicesImpl.h"
#include "Views/KAVOTableViewCellStyleSubtitle.h"
#include "support/SignalRecorder.h"

namespace {

// The texts differ within a section, from "row 0" upwards, but two sections of equal length hold
// equal rows. A count of 0 gives an empty section, which the side index test needs.
std::vector<Value> rows(int count) {
    std::vector<Value> section;
    for (int i = 0; i < count; ++i) section.push_back("row " + std::to_string(i));
    return section;
}

// A list that counts how often its table asks for the sections, which a reload makes it do.
class CountingScreen : public KAVOTableViewController {
public:
    using KAVOTableViewController::KAVOTableViewController;
    int numberOfSectionsInTableView(UITableView& tableView) override {
        ++sectionQuestions;
        // The base still gives the answer, so counting does not change what the table shows.
        return KAVOTableViewController::numberOfSectionsInTableView(tableView);
    }
    int sectionQuestions = 0;
};

// A list that tells how many subscriptions it holds.
class HoldingScreen : public KAVOTableViewController {
public:
    using KAVOTableViewController::KAVOTableViewController;
    // Compared before and after a series of page requests; a request that kept its subscription
    // would raise it.
    size_t held() const { return disposeBag.count(); }
};

// A list with an empty-list notice of its own.
class NoticeScreen : public KAVOTableViewController {
public:
    using KAVOTableViewController::KAVOTableViewController;
    // Hands over the same view on both calls, so hiding concerns the very notice that was shown.
    void showNotice(bool shown) { showEmptyNotice(notice, shown); }
    std::shared_ptr<UIView> notice = std::make_shared<UIView>();
};

// A list whose page request answers with one value at once.
class PagingList : public KAVOTableViewModel {
public:
    using KAVOTableViewModel::KAVOTableViewModel;
    // The answer is an empty array, which is still a value: the page counts as arrived although it
    // adds no rows. The signal delivers and completes during the subscription, so no server is
    // needed.
    Signal<Value> requestRemoteDataSignalWithPage(unsigned page) override {
        requestedPages.push_back(page);
        return Signal<Value>::just(Value::Array{});
    }
    // Pages in the order they were asked for, repeats included, so a request made twice is
    // noticed.
    std::vector<unsigned> requestedPages;
};

class TableScreenTest : public ::testing::Test {
protected:
    // The main loop is shared by the tests of the process, so it is reset on both sides of each
    // one to keep work left by one screen out of the next test.
    void SetUp() override { RunLoop::main().reset(); }
    void TearDown() override { RunLoop::main().reset(); }

    // The screen class is named by the caller when it is not the plain one, while the view model
    // class is deduced from the argument. Tests that must act between construction and loading
    // build the screen themselves.
    template <class Screen = KAVOTableViewController, class ViewModel = KAVOTableViewModel>
    std::shared_ptr<Screen> loadedScreen(std::shared_ptr<ViewModel> viewModel) {
        auto screen = std::make_shared<Screen>(viewModel);
        // Asking for the view is what loads it and binds it to the view model; the turn after it
        // delivers the first rows.
        screen->view();
        RunLoop::main().runOnce();
        return screen;
    }

    KAVOViewModelServicesPtr services = std::make_shared<KAVOViewModelServicesImpl>();
};

TEST_F(TableScreenTest, AListWithoutRowsShowsOneEmptySectionAndTheEmptyView) {
    auto screen = loadedScreen(create<KAVOTableViewModel>(services));
    auto table = screen->tableView();
    ASSERT_TRUE(table);
    EXPECT_EQ(table, screen->view());
    // The empty view is found through the table it belongs to, not through the screen.
    auto empty = EmptyDataSetView::emptyDataSetView(*table);
    ASSERT_TRUE(empty) << "every list has its empty-data view";
    // Without data the table still has one section, holding no rows, and the empty view goes by
    // the rows.
    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(empty->isHidden());
    EXPECT_EQ(empty->titleLabel()->text(), "No Data");

    screen->viewModel()->dataSource.set(KAVOSections{rows(1)});
    RunLoop::main().runOnce();
    EXPECT_TRUE(empty->isHidden());
}

TEST_F(TableScreenTest, TheEmptyDataViewLooksAsTheListSaysAndGivesWayToTheListsOwnNotice) {
    auto screen = std::make_shared<NoticeScreen>(create<KAVOTableViewModel>(services));
    // The style has to be set before the view loads, which is why this test does not use
    // loadedScreen().
    screen->emptyListStyle = EmptyListStyle::onGrey("暂无班级", "nodata_chat", UIFont::systemFontOfSize(18));
    screen->view();
    RunLoop::main().runOnce();
    auto table = screen->tableView();
    auto empty = EmptyDataSetView::emptyDataSetView(*table);
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->isHidden());
    EXPECT_EQ(empty->titleLabel()->text(), "暂无班级");
    EXPECT_EQ(empty->titleLabel()->font(), UIFont::systemFontOfSize(18));
    ASSERT_TRUE(empty->imageView()->image());
    EXPECT_EQ(empty->imageView()->image()->name(), "nodata_chat");
    EXPECT_EQ(empty->backgroundColor(), EmptyListStyle::grey());
    // The title's middle lies 88 points above the middle of the table: in a table 480 high that
    // would be 240 - 88 = 152.
    EXPECT_EQ(CGRectGetMidY(empty->titleLabel()->frame()), table->bounds().size.height / 2 - 88);

    // Neither call is followed by a loop turn, so the notice and the empty view must change places
    // at once.
    screen->showNotice(true);
    EXPECT_FALSE(screen->notice->isHidden());
    EXPECT_TRUE(empty->isHidden()) << "the notice shows instead";
    screen->showNotice(false);
    EXPECT_FALSE(empty->isHidden());
}

TEST_F(TableScreenTest, ReloadsOnlyWhenTheRowsChange) {
    auto viewModel = create<KAVOTableViewModel>(services);
    // The rows are there before the screen loads, so the first case compares equal data with rows
    // already shown.
    viewModel->dataSource.set(KAVOSections{{"a", "b"}});
    auto screen = loadedScreen<CountingScreen>(viewModel);
    auto table = screen->tableView();
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);

    struct Case {
        const char* name;
        KAVOSections sections;
        bool reloads;
    };
    // Each case is compared with the sections left by the one before it, so their order matters:
    // the last is "the same again" because the third has just set b, a, c.
    const std::vector<Case> cases = {
        {"the same rows", {{"a", "b"}}, false},
        {"the rows in another order", {{"b", "a"}}, true},
        {"one row more", {{"b", "a", "c"}}, true},
        {"the same again", {{"b", "a", "c"}}, false},
    };
    for (const auto& c : cases) {
        int before = screen->sectionQuestions;
        viewModel->dataSource.set(c.sections);
        EXPECT_EQ(screen->sectionQuestions, before) << c.name << ": not before the next turn";
        RunLoop::main().runOnce();
        // A table that was reloaded asks the screen again at this call at the latest; one that was
        // not answers from what it knows, and the counter stands still.
        table->numberOfSections();
        // Compared with greater-than because the table may ask more than once for a single reload.
        EXPECT_EQ(screen->sectionQuestions > before, c.reloads) << c.name;
    }
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
}

TEST_F(TableScreenTest, TheSideIndexScrollsOnlyToASectionThatExistsAndHasRows) {
    // Position counts the search symbol as 0, so A is 1, B is 2 and C is 3. The answer is the
    // section handed back to the table, while scrolledSection is the one the screen itself scrolls
    // to, with -1 for no scrolling.
    struct Case {
        const char* name;
        std::vector<int> sectionRows;
        int position;
        int answer;
        int scrolledSection;
    };
    // The answer is position minus one, but the scroll aims one section further: B at 2 answers 1
    // and brings section 2. C at 3 would aim at section 3, which is not there, and brings its own
    // section 2. The search symbol gives -1 and scrolls to section 0. If the section after B is
    // missing or has no rows, the list stays put.
    const std::vector<Case> cases = {
        {"B brings the section after it", {20, 20, 20}, 2, 1, 2},
        {"C, the last, brings its own", {20, 20, 20}, 3, 2, 2},
        {"the search symbol", {20, 20, 20}, 0, -1, 0},
        {"B without a section after it", {20, 20}, 2, 1, -1},
        {"B before an empty section", {20, 20, 0}, 2, 1, -1},
    };
    for (const auto& c : cases) {
        auto viewModel = create<KAVOTableViewModel>(services);
        viewModel->sectionIndexTitles = {"A", "B", "C"};
        KAVOSections sections;
        for (int count : c.sectionRows) sections.push_back(rows(count));
        viewModel->dataSource.set(sections);
        auto screen = loadedScreen(viewModel);
        auto table = screen->tableView();
        table->layoutIfNeeded();
        EXPECT_EQ(table->shownSectionIndexTitles(),
                  (std::vector<std::string>{UITableViewIndexSearch, "A", "B", "C"}));
        // Starts away from the top, so a list that did not move can be told from one that scrolled
        // to its start.
        table->setContentOffset({0, 100});

        std::vector<std::string> log;
        // The sink is set after loading, so it catches just the lines logged by this one call; a
        // line means that the case fails.
        setLogSink([&](const std::string& line) { log.push_back(line); });
        EXPECT_EQ(screen->tableViewSectionForSectionIndexTitle(*table, "", c.position), c.answer) << c.name;
        // The sink holds a reference to the local log, so it must be taken away before this pass
        // of the loop ends.
        setLogSink({});
        EXPECT_TRUE(log.empty()) << c.name << ": " << (log.empty() ? "" : log[0]);
        if (c.scrolledSection < 0) {
            EXPECT_EQ(table->contentOffset().y, 100) << c.name;
            continue;
        }
        CGRect row = table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, c.scrolledSection));
        // The first row of the section ends up at the bottom edge of the table, but never above
        // the lowest offset allowed. In a table 480 high, a row ending at 900 gives 420, while one
        // ending at 44 gives -436 and is held at the minimum.
        CGFloat expected =
            std::max(CGRectGetMaxY(row) - table->bounds().size.height, table->minimumContentOffset().y);
        EXPECT_EQ(table->contentOffset().y, expected) << c.name;
    }
}

TEST_F(TableScreenTest, SectionHeadersComeFromTheIndexTitles) {
    auto viewModel = create<KAVOTableViewModel>(services);
    viewModel->sectionIndexTitles = {"A", "B"};
    viewModel->dataSource.set(KAVOSections{rows(1), rows(1), rows(1)});
    auto screen = loadedScreen(viewModel);
    auto& table = *screen->tableView();
    EXPECT_EQ(screen->tableViewTitleForHeaderInSection(table, 0), "A");
    EXPECT_EQ(screen->tableViewTitleForHeaderInSection(table, 1), "B");
    // Three sections but two titles: a section beyond the titles has no header instead of reading
    // past the end.
    EXPECT_EQ(screen->tableViewTitleForHeaderInSection(table, 2), std::nullopt);

    // The titles are read from the view model at each call, so clearing them counts without a
    // reload.
    viewModel->sectionIndexTitles.clear();
    EXPECT_TRUE(screen->sectionIndexTitlesForTableView(table).empty());
}

TEST_F(TableScreenTest, ATappedRowIsDeselectedAndHandedToTheSelectionCommand) {
    auto viewModel = create<KAVOTableViewModel>(services);
    viewModel->dataSource.set(KAVOSections{rows(2), rows(3)});
    auto screen = loadedScreen(viewModel);
    auto table = screen->tableView();
    table->layoutIfNeeded();

    // Tapped before the test supplies a command, to show that deselecting does not depend on one.
    ASSERT_TRUE(table->tapRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    EXPECT_FALSE(table->indexPathForSelectedRow().has_value());

    std::vector<NSIndexPath> selected;
    // Replaced after the screen has loaded, so the screen has to look the command up at the moment
    // of the tap. The index path travels as a Value and is turned back here for the comparison.
    viewModel->didSelectCommand = std::make_shared<Command>([&](const Value& input) {
        selected.push_back(indexPathFromValue(input));
        return Signal<Value>::empty();
    });
    ASSERT_TRUE(table->tapRowAtIndexPath(NSIndexPath::indexPathForRow(2, 1)));
    EXPECT_EQ(selected, std::vector<NSIndexPath>{NSIndexPath::indexPathForRow(2, 1)});
    EXPECT_FALSE(table->indexPathForSelectedRow().has_value());
}

TEST_F(TableScreenTest, LoadMoreShowsFromAFullPageOfRowsInAllSections) {
    auto viewModel = create<KAVOTableViewModel>(services);
    viewModel->shouldInfiniteScrolling = true;
    auto screen = loadedScreen(viewModel);
    auto loadMore = InfiniteScrollingView::infiniteScrollingView(*screen->tableView());
    ASSERT_TRUE(loadMore);
    // Switching the feature on is not enough; with no rows yet the view stays out of sight.
    EXPECT_FALSE(loadMore->showsInfiniteScrolling());

    struct Case {
        std::vector<int> sectionRows;
        bool shown;
    };
    // The limit is 30 rows added up over the sections: 20 + 9 = 29 hides the view and 20 + 10 = 30
    // shows it. The last case empties a full list, so the view must also go away again.
    for (const auto& c :
         {Case{{29}, false}, Case{{30}, true}, Case{{20, 9}, false}, Case{{20, 10}, true}, Case{{}, false}}) {
        KAVOSections sections;
        for (int count : c.sectionRows) sections.push_back(rows(count));
        viewModel->dataSource.set(sections);
        RunLoop::main().runOnce();
        EXPECT_EQ(loadMore->showsInfiniteScrolling(), c.shown) << rowCount(sections) << " rows";
        EXPECT_EQ(loadMore->isHidden(), !c.shown);
    }
}

TEST_F(TableScreenTest, ScrollingToTheEndAsksForTheNextPage) {
    struct Case {
        const char* name;
        bool pageArrives;
        unsigned pageAfter;
    };
    for (const auto& c :
         {Case{"the base request brings nothing", false, 1}, Case{"a page arrives", true, 2}}) {
        SCOPED_TRACE(c.name);
        // The shared steps use the base pointer. The second one stays null for the base view
        // model, which keeps no list of requested pages.
        std::shared_ptr<KAVOTableViewModel> viewModel;
        std::shared_ptr<PagingList> paging;
        if (c.pageArrives) {
            paging = create<PagingList>(services);
            viewModel = paging;
        } else {
            viewModel = create<KAVOTableViewModel>(services);
        }
        viewModel->shouldInfiniteScrolling = true;
        // 30 rows are the least that make the load-more view show, and without it scrolling to the
        // end would ask for nothing.
        viewModel->dataSource.set(KAVOSections{rows(30)});
        auto screen = loadedScreen(viewModel);
        auto table = screen->tableView();
        table->layoutIfNeeded();
        auto loadMore = InfiniteScrollingView::infiniteScrollingView(*table);
        ASSERT_TRUE(loadMore->showsInfiniteScrolling());

        ASSERT_TRUE(table->scrollToEnd());
        // Loading lasts until the next turn even when the page request answers at once.
        EXPECT_EQ(loadMore->state(), InfiniteScrollingView::State::Loading);
        RunLoop::main().runOnce();
        EXPECT_EQ(loadMore->state(), InfiniteScrollingView::State::Stopped);
        // The page number moves when a page arrives, not when it is asked for: the request without
        // a value leaves it at 1, though loading stops in both cases.
        EXPECT_EQ(viewModel->page, c.pageAfter);
        if (paging) {
            // Exactly one request, for the page after the current one: 1 + 1 = 2.
            EXPECT_EQ(paging->requestedPages, std::vector<unsigned>{2});
        }
    }
}

TEST_F(TableScreenTest, EachPageRequestTakesThePlaceOfTheOneBefore) {
    auto viewModel = create<PagingList>(services);
    viewModel->shouldInfiniteScrolling = true;
    viewModel->dataSource.set(KAVOSections{rows(30)});
    auto screen = loadedScreen<HoldingScreen>(viewModel);
    auto table = screen->tableView();
    table->layoutIfNeeded();
    auto loadMore = InfiniteScrollingView::infiniteScrollingView(*table);
    // Taken after binding and before the first page request, so whatever the requests add would
    // show.
    size_t held = screen->held();

    std::vector<unsigned> pages;
    // Ten requests, for pages 2 to 11. The list must have stopped loading before the next scroll,
    // otherwise that scroll would not start a request of its own.
    for (unsigned page = 2; page <= 11; ++page) {
        ASSERT_TRUE(table->scrollToEnd());
        RunLoop::main().runOnce();
        ASSERT_EQ(loadMore->state(), InfiniteScrollingView::State::Stopped);
        pages.push_back(page);
    }
    EXPECT_EQ(viewModel->requestedPages, pages);
    EXPECT_EQ(viewModel->page, 11u);
    EXPECT_EQ(screen->held(), held);
}

TEST_F(TableScreenTest, AsksForTheFirstPageAfterBindingWhenTheViewModelWantsIt) {
    auto viewModel = create<PagingList>(services);
    viewModel->shouldRequestRemoteDataOnViewDidLoad = true;
    // Built by hand so that the state between construction and loading can be seen: making the
    // screen alone asks for nothing.
    auto screen = std::make_shared<KAVOTableViewController>(viewModel);
    EXPECT_TRUE(viewModel->requestedPages.empty());
    screen->view();
    // No loop turn is run, so the first page is requested while the view loads.
    EXPECT_EQ(viewModel->requestedPages, std::vector<unsigned>{1});
}

TEST_F(TableScreenTest, TheSubtitleCellHasARoundPictureOnTheLeft) {
    // The default style is passed in on purpose of the check: the cell replaces it with the
    // subtitle style, the one that has a detail label.
    auto cell = std::make_shared<KAVOTableViewCellStyleSubtitle>(UITableViewCellStyle::Default, "cell");
    EXPECT_EQ(cell->style(), UITableViewCellStyle::Subtitle);
    cell->setFrame(CGRectMake(0, 0, 320, 100));
    cell->layoutIfNeeded();
    // In a cell 100 high the picture of 70 leaves 15 above and below. It ends at 15 + 70 = 85, so
    // the texts at 100 keep the same distance.
    EXPECT_EQ(cell->imageView()->frame(), CGRectMake(15, 15, 70, 70));
    // Just over half of the side of 70, which makes the square a circle; the picture is cut to it
    // because the view clips to its bounds.
    EXPECT_EQ(cell->imageView()->layer().cornerRadius, 35.5);
    EXPECT_TRUE(cell->imageView()->clipsToBounds());
    EXPECT_EQ(cell->textLabel()->frame(), CGRectMake(100, 30, 200, 20));
    EXPECT_EQ(cell->textLabel()->font(), UIFont::systemFontOfSize(18));
    EXPECT_EQ(cell->detailTextLabel()->frame(), CGRectMake(100, 57, 150, 20));
    EXPECT_EQ(cell->detailTextLabel()->font(), UIFont::systemFontOfSize(16));
}

}  // namespace
