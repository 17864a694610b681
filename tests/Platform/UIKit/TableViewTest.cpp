/*
 * Drives a UITableView the way an app and its user would and checks what it asks, shows and
 * scrolls to. One list acts as data source and delegate for most tests and writes the table's
 * calls into a log. A typical test fills the list, lays the table out, clears the log, acts, then
 * compares the log, the visible cells or the content offset. The list's rows have to change before
 * the table is told of it, because the table checks the announced changes against the new counts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UITableView.h"
#include "Platform/UIKit/UIWindow.h"
#include "demo-school/TemporaryDirectory.h"

namespace {

// A list of sections of row titles that writes down every question the table asks it.
class RecordingList : public Object, public UITableViewDataSource, public UITableViewDelegate {
public:
    // Titles by section and then row. Row counts and cell texts both come from here, so the two
    // cannot disagree.
    std::vector<std::vector<std::string>> rows;
    // Left empty, every header has height 0. With at least one entry every section gets a header
    // of 22, and a section beyond the last entry has no title.
    std::vector<std::string> headers;
    std::vector<std::string> indexTitles;
    std::vector<std::string> log;
    // Goes up only when the table had no cell to hand back, so it tells new cells from reused
    // ones.
    int cellsCreated = 0;
    // Returned by implementsCommitEditingStyle. The commit method is always overridden here, so
    // this flag is how a test plays a data source that does not commit edits.
    bool commits = false;
    std::optional<std::string> deleteTitle;
    std::set<NSIndexPath> notEditable;
    // For these rows the will-select answer is nullopt, which turns the selection down.
    std::set<NSIndexPath> refusedSelection;
    // Deleting a row removes it here and tells the table, as a list screen does.
    bool deleteOnCommit = true;

    int numberOfSectionsInTableView(UITableView&) override {
        log.push_back("sections");
        return static_cast<int>(rows.size());
    }
    int tableViewNumberOfRowsInSection(UITableView&, int section) override {
        log.push_back("rows " + std::to_string(section));
        return static_cast<int>(rows[static_cast<size_t>(section)].size());
    }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table,
                                                                    const NSIndexPath& ip) override {
        log.push_back("cell " + ip.text());
        auto cell = table.dequeueReusableCellWithIdentifier("Row");
        // Dequeuing without an index path may give null, as no class is registered for "Row", so
        // the list has to make the cell itself.
        if (!cell) {
            ++cellsCreated;
            cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "Row");
        }
        cell->textLabel()->setText(rows[static_cast<size_t>(ip.section)][static_cast<size_t>(ip.row)]);
        return cell;
    }
    std::optional<std::string> tableViewTitleForHeaderInSection(UITableView&, int section) override {
        log.push_back("title " + std::to_string(section));
        if (section < static_cast<int>(headers.size())) return headers[static_cast<size_t>(section)];
        return std::nullopt;
    }
    std::vector<std::string> sectionIndexTitlesForTableView(UITableView&) override {
        log.push_back("index titles");
        return indexTitles;
    }
    int tableViewSectionForSectionIndexTitle(UITableView&, const std::string& title, int index) override {
        log.push_back("index " + title + " " + std::to_string(index));
        // Expects the search symbol as the first title, which shifts the rest by one: "C" at index
        // 3 means section 2, and index 0 gives -1, which is no section.
        return index - 1;
    }
    bool tableViewCanEditRowAtIndexPath(UITableView&, const NSIndexPath& ip) override {
        return !notEditable.count(ip);
    }
    void tableViewCommitEditingStyle(UITableView& table, UITableViewCellEditingStyle style,
                                     const NSIndexPath& ip) override {
        log.push_back("commit " + ip.text() +
                      (style == UITableViewCellEditingStyle::Delete ? " delete" : ""));
        if (!deleteOnCommit) return;
        auto& section = rows[static_cast<size_t>(ip.section)];
        // The title goes before the table is told. In the other order the table would count the
        // old rows against a deletion and the update would not add up.
        section.erase(section.begin() + ip.row);
        table.deleteRowsAtIndexPaths({ip}, UITableViewRowAnimation::Automatic);
    }
    bool implementsCommitEditingStyle() const override { return commits; }

    CGFloat tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& ip) override {
        log.push_back("height " + ip.text());
        return 44;
    }
    CGFloat tableViewHeightForHeaderInSection(UITableView&, int section) override {
        log.push_back("header height " + std::to_string(section));
        return headers.empty() ? 0 : 22;
    }
    CGFloat tableViewHeightForFooterInSection(UITableView&, int section) override {
        log.push_back("footer height " + std::to_string(section));
        return 0;
    }
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView&, int section) override {
        log.push_back("header view " + std::to_string(section));
        // With no view of its own for the header, the table goes on to ask for a title, which is
        // why "title 0" follows "header view 0" in the load order below.
        return nullptr;
    }
    void tableViewWillDisplayCell(UITableView&, UITableViewCell&, const NSIndexPath& ip) override {
        log.push_back("will display " + ip.text());
    }
    std::optional<NSIndexPath> tableViewWillSelectRowAtIndexPath(UITableView&,
                                                                 const NSIndexPath& ip) override {
        log.push_back("will select " + ip.text());
        if (refusedSelection.count(ip)) return std::nullopt;
        return ip;
    }
    std::optional<NSIndexPath> tableViewWillDeselectRowAtIndexPath(UITableView&,
                                                                   const NSIndexPath& ip) override {
        log.push_back("will deselect " + ip.text());
        return ip;
    }
    void tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& ip) override {
        log.push_back("did select " + ip.text());
    }
    void tableViewDidDeselectRowAtIndexPath(UITableView&, const NSIndexPath& ip) override {
        log.push_back("did deselect " + ip.text());
    }
    std::optional<std::string> tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(
        UITableView&, const NSIndexPath&) override {
        return deleteTitle;
    }
    void tableViewWillBeginEditingRowAtIndexPath(UITableView&, const NSIndexPath& ip) override {
        log.push_back("will edit " + ip.text());
    }
    void tableViewDidEndEditingRowAtIndexPath(UITableView&, const std::optional<NSIndexPath>& ip) override {
        log.push_back("did end editing " + (ip ? ip->text() : std::string("none")));
    }
    void scrollViewWillBeginDragging(UIScrollView&) override { log.push_back("begin dragging"); }
    void scrollViewDidScroll(UIScrollView& scrollView) override {
        // The cast drops the fraction of the offset, so expected entries have to be built with the
        // same cast.
        log.push_back("scrolled " + std::to_string(static_cast<int>(scrollView.contentOffset().y)));
    }
    void scrollViewDidEndDragging(UIScrollView&, bool decelerate) override {
        log.push_back(decelerate ? "end dragging, decelerating" : "end dragging");
    }
    void scrollViewDidEndDecelerating(UIScrollView&) override { log.push_back("at rest"); }

    // The entries of the log that start with `prefix`.
    std::vector<std::string> entries(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& entry : log) {
            // Searching backwards from position 0 can match only at the start: "cell" finds "cell
            // 0.1" but not "will display 0.1". A short prefix can take in more than one kind of
            // entry, as "index" matches both "index C 3" and "index titles".
            if (entry.rfind(prefix, 0) == 0) found.push_back(entry);
        }
        return found;
    }
};

std::vector<std::string> numbered(const std::string& stem, int count) {
    std::vector<std::string> titles;
    for (int i = 0; i < count; ++i) titles.push_back(stem + std::to_string(i));
    return titles;
}

class TableViewTest : public ::testing::Test {
protected:
    // The main run loop is shared by all tests in the process, so it is reset before and after
    // each one to keep them independent.
    void SetUp() override { RunLoop::main().reset(); }
    void TearDown() override { RunLoop::main().reset(); }

    // A table `height` points high showing `list`.
    std::shared_ptr<UITableView> makeTable(CGFloat height, UITableViewStyle style = UITableViewStyle::Plain) {
        auto table = std::make_shared<UITableView>(CGRectMake(0, 0, 320, height), style);
        table->setDataSource(list);
        table->setDelegate(list);
        return table;
    }

    std::vector<std::string> visibleTexts(UITableView& table) {
        std::vector<std::string> texts;
        // Asking for the visible cells is enough to get a new table laid out, so callers need no
        // layoutIfNeeded first.
        for (const auto& cell : table.visibleCells()) texts.push_back(cell->textLabel()->text());
        return texts;
    }

    // Made anew for each test, as the fixture is, but shared by all tables within one test. A test
    // that builds several tables in a loop has to refill the rows itself if it changed them.
    std::shared_ptr<RecordingList> list = std::make_shared<RecordingList>();
};

}  // namespace

// In a table 100 high the first header takes 0 to 22, row 0.0 goes to 66 and row 0.1 to 110. The
// second header starts at 110, out of view, so section 1 is measured but never asked for a cell or
// a title.
TEST_F(TableViewTest, LoadsOnLayoutAskingInUIKitsOrderAndOnlyForRowsInView) {
    list->rows = {{"a", "b"}, {"c", "d", "e"}};
    list->headers = {"A", "B"};
    auto table = makeTable(100);
    EXPECT_TRUE(list->log.empty()) << "nothing is asked before the table lays out";

    table->layoutIfNeeded();
    // The whole log is compared, so the order counts too: first the sizes of every section, then
    // the index titles, then a cell and its will-display call for each visible row, and the header
    // last.
    const std::vector<std::string> expected = {
        "sections",   "header height 0",  "footer height 0", "rows 0",   "height 0.0",
        "height 0.1", "header height 1",  "footer height 1", "rows 1",   "height 1.0",
        "height 1.1", "height 1.2",       "index titles",    "cell 0.0", "will display 0.0",
        "cell 0.1",   "will display 0.1", "header view 0",   "title 0",
    };
    EXPECT_EQ(list->log, expected);
    // Content covers all rows, seen or not: two headers of 22, two rows and three rows of 44 make
    // 264.
    EXPECT_EQ(table->contentSize(), CGSizeMake(320, 22 + 88 + 22 + 132));
    EXPECT_EQ(table->indexPathsForVisibleRows(), (std::vector<NSIndexPath>{{0, 0}, {0, 1}}));

    list->log.clear();
    table->reloadData();
    EXPECT_TRUE(list->log.empty()) << "reloadData asks again on the next layout";
    table->layoutIfNeeded();
    EXPECT_EQ(list->log.front(), "sections");
    EXPECT_EQ(list->entries("cell"), (std::vector<std::string>{"cell 0.0", "cell 0.1"}));
}

TEST_F(TableViewTest, ScrollingMakesFreshCellsAndLetsGoOfThoseThatLeftTheView) {
    list->rows = {numbered("row ", 20)};
    auto table = makeTable(88);
    std::vector<std::weak_ptr<UITableViewCell>> first;
    // Weak pointers, so the test itself does not keep the cells alive and the expiry check further
    // down means something.
    for (const auto& cell : table->visibleCells()) first.push_back(cell);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(visibleTexts(*table), (std::vector<std::string>{"row 0", "row 1"}));

    // Offset 220 is the top of row 5, and a view of 88 holds exactly rows 5 and 6.
    table->setContentOffset({0, 44 * 5});
    EXPECT_EQ(visibleTexts(*table), (std::vector<std::string>{"row 5", "row 6"}));
    EXPECT_EQ(list->cellsCreated, 4) << "rows 5 and 6 are shown by cells of their own";
    for (const auto& gone : first) EXPECT_TRUE(gone.expired()) << "nothing keeps a cell that left the view";
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), nullptr) << "a row out of view has no cell";
    // The place of a row comes from the measured heights, so it is known even for a row that has
    // no cell.
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 19}), CGRectMake(0, 44 * 19, 320, 44));
}

// A row whose own button takes it out of its list: the tap keeps the row until its action is
// done, and nothing keeps it after.
TEST_F(TableViewTest, ARowLetGoByItsOwnActionLastsUntilTheActionEnds) {
    struct RemovableRows : Object, UITableViewDataSource {
        int count = 3;
        bool rowLastedTheAction = false;
        std::weak_ptr<Object> removed;

        int tableViewNumberOfRowsInSection(UITableView&, int) override { return count; }
        std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table,
                                                                        const NSIndexPath& ip) override {
            // The form with an index path always gives a cell for a registered identifier, so
            // there is no null check here.
            auto row = table.dequeueReusableCellWithIdentifier("Removable", ip);
            auto button = UIButton::buttonWithType(UIButtonType::Custom);
            button->setFrame(CGRectMake(0, 0, 100, 44));
            button->setTitle("删除 " + std::to_string(ip.row), UIControlStateNormal);
            // The row holds the button and the button holds its action. A shared pointer captured
            // there would close a circle, and the row would never be freed.
            std::weak_ptr<Object> weakRow = row;
            button->addTarget(
                nullptr,
                [this, &table, ip, weakRow](const auto&) {
                    // Counted down before the table hears of the deletion, so that three rows less
                    // one matches the two it finds.
                    --count;
                    table.deleteRowsAtIndexPaths({ip}, UITableViewRowAnimation::None);
                    // Laying out here, inside the action, makes the table let go of the row while
                    // the button's code is still running. Whatever keeps the row alive at this
                    // point is the tap alone.
                    table.layoutIfNeeded();
                    rowLastedTheAction = !weakRow.expired();
                    // Kept for the check after the tap, when the row has to be gone.
                    removed = weakRow;
                },
                UIControlEventTouchUpInside);
            row->contentView()->addSubview(button);
            return row;
        }
    };
    auto rows = std::make_shared<RemovableRows>();
    auto table = std::make_shared<UITableView>(CGRectMake(0, 0, 320, 300), UITableViewStyle::Plain);
    table->registerClass<UITableViewCell>("Removable");
    table->setDataSource(rows);
    auto window = std::make_shared<UIWindow>();
    window->addSubview(table);
    window->makeKeyAndVisible();
    window->layoutNow();

    // Row 0.1 covers 44 to 88, so y 66 is its middle, and x 50 lies within the button's width of
    // 100.
    window->sendTap({50, 44 + 22});
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);
    EXPECT_TRUE(rows->rowLastedTheAction);
    EXPECT_TRUE(rows->removed.expired());
}

TEST_F(TableViewTest, RegisteredIdentifiersAlwaysGiveACellAndUnknownOnesAreLogged) {
    auto table = std::make_shared<UITableView>();
    table->registerClass<UITableViewCell>("Plain");
    auto cell = table->dequeueReusableCellWithIdentifier("Plain", {0, 0});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), "Plain");
    // Without an index path an unknown identifier gives null, so that the caller can make a cell;
    // with one, as below, the table logs the name and returns a cell all the same.
    EXPECT_EQ(table->dequeueReusableCellWithIdentifier("Unknown"), nullptr);

    std::vector<std::string> logged;
    setLogSink([&](const std::string& line) { logged.push_back(line); });
    auto fallback = table->dequeueReusableCellWithIdentifier("Unknown", {2, 3});
    // The sink refers to the local `logged`, so it has to be taken out before the test returns.
    setLogSink(nullptr);
    ASSERT_NE(fallback, nullptr) << "the list still shows instead of stopping the app";
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("\"Unknown\""), std::string::npos);
}

TEST_F(TableViewTest, TappingSelectsAndDeselectsThroughTheDelegate) {
    list->rows = {numbered("row ", 5)};
    auto table = makeTable(300);
    table->layoutIfNeeded();

    struct Step {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> log;
        std::vector<NSIndexPath> selected;
    };
    // The steps run on one table, and each starts from the selection the step before it left.
    // Moving or removing one changes what the following ones should expect.
    const std::vector<Step> steps = {
        {"first tap",
         [&] {
             table->tapRowAtIndexPath({0, 1});
         },
         {"will select 0.1", "did select 0.1"},
         {{0, 1}}},
        {"another row deselects the first",
         [&] {
             // The new row is asked about before the old one is touched, and it is reported as
             // selected only after the old one has been let go.
             table->tapRowAtIndexPath({0, 2});
         },
         {"will select 0.2", "will deselect 0.1", "did deselect 0.1", "did select 0.2"},
         {{0, 2}}},
        {"the same row again",
         [&] {
             // Tapping the selected row again reports a selection once more but no deselection.
             table->tapRowAtIndexPath({0, 2});
         },
         {"will select 0.2", "did select 0.2"},
         {{0, 2}}},
        {"refused by willSelect",
         [&] {
             // A refusal ends the tap at once: row 0.2 is not even asked whether it may be
             // deselected, and it stays selected.
             table->tapRowAtIndexPath({0, 3});
         },
         {"will select 0.3"},
         {{0, 2}}},
        {"deselect from code tells no one",
         [&] {
             table->deselectRowAtIndexPath({0, 2}, true);
         },
         {},
         {}},
        {"no such row",
         [&] {
             EXPECT_FALSE(table->tapRowAtIndexPath({0, 9}));
         },
         {},
         {}},
    };
    list->refusedSelection = {{0, 3}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        list->log.clear();
        step.act();
        EXPECT_EQ(list->log, step.log);
        EXPECT_EQ(table->indexPathsForSelectedRows(), step.selected);
    }

    table->setAllowsSelection(false);
    list->log.clear();
    // With selection off, the tap reports failure and the delegate is not asked at all.
    EXPECT_FALSE(table->tapRowAtIndexPath({0, 1}));
    EXPECT_TRUE(list->log.empty());
}

TEST_F(TableViewTest, WindowTapOnARowSelectsIt) {
    list->rows = {numbered("row ", 5)};
    auto window = std::make_shared<UIWindow>();
    auto table = makeTable(300);
    window->addSubview(table);
    window->makeKeyAndVisible();
    // Rows are 44 high, so y 142 falls in row 3, which covers 132 to 176. The tap goes through the
    // window to check that it finds the row by position, not by index path.
    window->sendTap({100, 44 * 3 + 10});
    EXPECT_EQ(table->indexPathForSelectedRow(), (NSIndexPath{0, 3}));
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 3})->isSelected());
}

// The three refusals come first, each with one condition missing, and then the same row 0.1 is
// swiped with all of them met.
TEST_F(TableViewTest, SwipeToDeleteNeedsACommittingDataSourceAndAnEditableRow) {
    list->rows = {numbered("row ", 4)};
    auto table = makeTable(300);
    list->notEditable = {{0, 0}};

    EXPECT_FALSE(table->swipeToDeleteRowAtIndexPath({0, 1})) << "the data source does not commit edits";
    list->commits = true;
    EXPECT_FALSE(table->swipeToDeleteRowAtIndexPath({0, 0})) << "the row cannot be edited";
    table->setEditing(true);
    EXPECT_FALSE(table->swipeToDeleteRowAtIndexPath({0, 1})) << "no swipes while editing";
    // Editing goes off again before the swipe that should succeed, and the log is cleared below so
    // that nothing from this switch is counted.
    table->setEditing(false);

    list->deleteTitle = "取消订阅";
    list->log.clear();
    ASSERT_TRUE(table->swipeToDeleteRowAtIndexPath({0, 1}));
    EXPECT_EQ(list->entries("will edit"), (std::vector<std::string>{"will edit 0.1"}));
    // A swipe only uncovers the button in the row's cell. Nothing is deleted until the button is
    // tapped.
    auto button = table->cellForRowAtIndexPath({0, 1})->deleteConfirmationButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->currentTitle(), "取消订阅");

    list->log.clear();
    // The tap runs the full circle: the table tells the list to commit, the list drops "row 1" and
    // calls deleteRowsAtIndexPaths on the table, and the swipe ends.
    EXPECT_TRUE(button->tap());
    EXPECT_EQ(list->entries("commit"), (std::vector<std::string>{"commit 0.1 delete"}));
    EXPECT_EQ(list->entries("did end editing"), (std::vector<std::string>{"did end editing 0.1"}));
    EXPECT_FALSE(table->swipedRow());
    EXPECT_EQ(visibleTexts(*table), (std::vector<std::string>{"row 0", "row 2", "row 3"}));
    // All four rows were in view, so after the deletion rows 2 and 3 move up with the cells they
    // had and no new cell is asked for.
    EXPECT_EQ(list->entries("cell"), std::vector<std::string>{}) << "rows that stay keep their cells";
    EXPECT_EQ(table->contentSize().height, 3 * 44);
}

// `deleteTitle` stays unset here, so the title has to come from the development region in the
// bundle's Info.json. Both spellings of Chinese give the Chinese word, and no region at all gives
// English.
TEST_F(TableViewTest, ADeleteButtonWithoutATitleOfItsOwnSpeaksTheAppsLanguage) {
    struct Case {
        const char* info;
        const char* title;
    } cases[] = {
        {R"({"CFBundleDevelopmentRegion": "zh_CN"})", "删除"},
        {R"({"CFBundleDevelopmentRegion": "zh-Hans"})", "删除"},
        {R"({"CFBundleDevelopmentRegion": "en"})", "Delete"},
        {R"({})", "Delete"},
    };
    list->rows = {numbered("row ", 2)};
    list->commits = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        TemporaryDirectory bundle;
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the bundle reads it on the next line.
        std::ofstream(bundle.path() / "Info.json") << c.info;
        Bundle::main().load(bundle.path());
        // A new table for each case, as the swipe leaves the row of the last one showing its
        // button. Nothing is committed, so the two rows of the list stay.
        auto table = makeTable(300);
        ASSERT_TRUE(table->swipeToDeleteRowAtIndexPath({0, 1}));
        EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->deleteConfirmationButton()->currentTitle(), c.title);
    }
}

TEST_F(TableViewTest, ATapWhileARowShowsItsDeleteButtonOnlyPutsTheButtonAway) {
    list->rows = {numbered("row ", 4)};
    list->commits = true;
    auto table = makeTable(300);
    ASSERT_TRUE(table->swipeToDeleteRowAtIndexPath({0, 2}));
    list->log.clear();

    // The tap counts as handled, which is why it returns true, but it is used up by closing the
    // button: row 0.0 is neither asked about nor selected.
    EXPECT_TRUE(table->tapRowAtIndexPath({0, 0}));
    EXPECT_EQ(list->log, (std::vector<std::string>{"did end editing 0.2"}));
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 2})->showingDeleteConfirmation());
    EXPECT_FALSE(table->indexPathForSelectedRow());
    // No row shows a button any more, so there is nothing left to confirm.
    EXPECT_FALSE(table->tapDeleteConfirmation());
}

TEST_F(TableViewTest, UpdatesThatDoNotAddUpAreLoggedAndReloaded) {
    list->rows = {numbered("row ", 4)};
    auto table = makeTable(300);
    table->layoutIfNeeded();
    std::vector<std::string> logged;
    setLogSink([&](const std::string& line) { logged.push_back(line); });

    // Two rows removed from the list but only one deletion told: UIKit would stop the app.
    list->rows[0].erase(list->rows[0].begin(), list->rows[0].begin() + 2);
    // The table knew four rows and hears of one deletion, so it expects three, but the list
    // answers two. It writes one line to the log and loads everything again, which leaves "row 2"
    // and "row 3".
    table->deleteRowsAtIndexPaths({{0, 0}}, UITableViewRowAnimation::Fade);
    setLogSink(nullptr);

    EXPECT_EQ(logged.size(), 1u);
    EXPECT_EQ(visibleTexts(*table), (std::vector<std::string>{"row 2", "row 3"}));
}

TEST_F(TableViewTest, BatchedInsertsAndDeletesMapRowsAsUIKitCountsThem) {
    list->rows = {{"a", "b", "c"}, {"x"}};
    auto table = makeTable(400);
    table->layoutIfNeeded();
    // "c" is followed through the update by its cell and by its selection. It starts at 0.2, loses
    // a row above it and gains one, and so ends at 0.2 again.
    auto cellOfC = table->cellForRowAtIndexPath({0, 2});
    table->selectRowAtIndexPath(NSIndexPath{0, 2}, false, UITableViewScrollPosition::None);

    // Deletions count rows before the update, insertions after it.
    list->rows = {{"new", "b", "c", "more"}, {"x"}};
    table->beginUpdates();
    table->deleteRowsAtIndexPaths({{0, 0}}, UITableViewRowAnimation::Fade);
    // Deleting old row 0 leaves b and c. The insertions name final places: "new" at 0 pushes those
    // two to 1 and 2, and "more" lands at 3.
    table->insertRowsAtIndexPaths({{0, 0}, {0, 3}}, UITableViewRowAnimation::Fade);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 2}), cellOfC) << "nothing changes before endUpdates";
    table->endUpdates();

    EXPECT_EQ(table->cellForRowAtIndexPath({0, 2}), cellOfC);
    EXPECT_EQ(table->indexPathForSelectedRow(), (NSIndexPath{0, 2}));
    EXPECT_EQ(visibleTexts(*table), (std::vector<std::string>{"new", "b", "c", "more", "x"}));
}

TEST_F(TableViewTest, SideIndexShowsFromTheMinimumRowCountAndScrollsToTheChosenSection) {
    list->rows = {numbered("a", 5), numbered("b", 5), numbered("c", 10)};
    list->headers = {"A", "B", "C"};
    list->indexTitles = {UITableViewIndexSearch, "A", "B", "C"};
    auto table = makeTable(200);
    // The limit is the total over all sections, 5 + 5 + 10 = 20. One more than that hides the
    // index, and a hidden index takes no taps.
    table->setSectionIndexMinimumDisplayRowCount(21);
    EXPECT_TRUE(table->shownSectionIndexTitles().empty()) << "20 rows are fewer than 21";
    EXPECT_FALSE(table->tapSectionIndex(1));

    table->setSectionIndexMinimumDisplayRowCount(20);
    ASSERT_EQ(table->shownSectionIndexTitles().size(), 4u);
    list->log.clear();
    EXPECT_TRUE(table->tapSectionIndex(3));
    EXPECT_EQ(list->entries("index"), (std::vector<std::string>{"index C 3"}));
    // Two sections of 22 + 220 lie above section 2, so it starts at 484. The content is 946 high
    // and the view 200, so the list can scroll that far without being held back at its end.
    EXPECT_EQ(table->contentOffset().y, table->rectForSection(2).origin.y);

    EXPECT_TRUE(table->tapSectionIndex(0)) << "the search symbol answers -1: no scroll";
    EXPECT_EQ(table->contentOffset().y, table->rectForSection(2).origin.y);
}

TEST_F(TableViewTest, ScrollingToTheEndDragsPastItAndSettlesAtTheLastRow) {
    list->rows = {numbered("row ", 10)};
    auto table = makeTable(200);
    table->setContentInset(UIEdgeInsetsMake(64, 0, 49, 0));
    table->layoutIfNeeded();
    list->log.clear();

    ASSERT_TRUE(table->scrollToEnd(80));
    // Ten rows of 44 plus the bottom inset of 49, less the height of 200, give 289 as the resting
    // offset. The drag goes 80 past it to 369, and the way back passes the halfway point, 329.
    CGFloat end = 440 + 49 - 200;
    const std::vector<std::string> expected = {
        "begin dragging",
        "scrolled " + std::to_string(static_cast<int>(end + 80)),
        "end dragging, decelerating",
        "scrolled " + std::to_string(static_cast<int>(end + 40)),
        "scrolled " + std::to_string(static_cast<int>(end)),
        "at rest",
    };
    EXPECT_EQ(list->entries("begin"), std::vector<std::string>{expected[0]});
    std::vector<std::string> scrollLog;
    for (const auto& entry : list->log) {
        // Scrolling brings new rows into view, so cell entries are mixed in among the scroll
        // calls. Only those are left out; a reload on the way would still show up as extra
        // entries.
        if (entry.rfind("cell", 0) != 0 && entry.rfind("will display", 0) != 0) scrollLog.push_back(entry);
    }
    EXPECT_EQ(scrollLog, expected);
    EXPECT_EQ(table->indexPathsForVisibleRows().back(), (NSIndexPath{0, 9}));

    table->scrollToRowAtIndexPath({0, 0}, UITableViewScrollPosition::Top, false);
    // The top inset covers the first 64 points, so a row is at the top when its own top lies 64
    // below the offset.
    EXPECT_EQ(table->contentOffset().y, -64);
    table->scrollToRowAtIndexPath({0, 5}, UITableViewScrollPosition::Bottom, false);
    // Row 5 ends at 264 and the free area ends at 151 in the view, above the bottom inset, so the
    // offset is 113.
    EXPECT_EQ(table->contentOffset().y, 6 * 44 - (200 - 49));
    table->scrollToRowAtIndexPath({0, 5}, UITableViewScrollPosition::None, false);
    EXPECT_EQ(table->contentOffset().y, 6 * 44 - (200 - 49)) << "already in view";
}

TEST_F(TableViewTest, DescribesHeadersAndRowsInViewTopToBottom) {
    list->rows = {{"张三", "李四"}, {"王五", "赵六", "钱七"}};
    list->headers = {"Z", "W"};
    auto window = std::make_shared<UIWindow>();
    // The height ends exactly where row 1.0 ends. Row 1.1 starts at 176 and so is missing from the
    // description.
    auto table = makeTable(22 + 88 + 22 + 44);
    window->addSubview(table);
    window->makeKeyAndVisible();
    table->layoutIfNeeded();
    // A row has a cell only once it has been laid out in view, so the layout above has to come
    // before this.
    table->cellForRowAtIndexPath({0, 1})->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    table->selectRowAtIndexPath(NSIndexPath{1, 0}, false, UITableViewScrollPosition::None);

    ScreenDescription description;
    window->layoutNow();
    window->describeTree(description);
    EXPECT_EQ(description.text(),
              "table\n"
              "  header \"Z\"\n"
              "  row 0.0\n"
              "    label \"张三\"\n"
              "  row 0.1 disclosure\n"
              "    label \"李四\"\n"
              "  header \"W\"\n"
              "  row 1.0 selected\n"
              "    label \"王五\"\n");
}

TEST_F(TableViewTest, ACellKeptAfterItsTableIsGoneNoLongerSpeaksOfIt) {
    list->rows = {{"a"}};
    auto table = makeTable(100);
    auto cell = table->cellForRowAtIndexPath({0, 0});
    ASSERT_NE(cell, nullptr);
    // The test now holds the cell alone. Without its table it has no row number to give, so it
    // calls itself "cell" and not "row 0.0".
    table.reset();
    ScreenDescription description;
    cell->describeTree(description);
    EXPECT_EQ(description.text(), "cell\n  label \"a\"\n");
}

// The offset may not go above the top inset, -64, nor beyond the end, rows * 44 + 49 - 200. Three
// rows end at -19, six at 113. For no rows the end would be -151, which lies before the top, so
// -64 wins.
TEST_F(TableViewTest, RowsThatGoBringTheListBackWithinItsContent) {
    struct Case {
        const char* name;
        int rowsLeft;
        bool scrolledToEnd;
        bool byDeleting;
        CGFloat expectedOffset;
    };
    // Ten rows of 44 in a list 200 high under bars of 64 and 49.
    const std::vector<Case> cases = {
        {"reloaded with rows that no longer fill the list", 3, true, false, 3 * 44 + 49 - 200},
        {"deleted down to rows that no longer fill the list", 3, true, true, 3 * 44 + 49 - 200},
        {"deleted down to a shorter list that still scrolls", 6, true, true, 6 * 44 + 49 - 200},
        {"deleted to nothing", 0, true, true, -64},
        {"a list at its top stays there", 3, false, true, -64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is shared by the cases and the one before cut it short, so it is filled again.
        list->rows = {numbered("row ", 10)};
        auto table = makeTable(200);
        table->setContentInset(UIEdgeInsetsMake(64, 0, 49, 0));
        table->layoutIfNeeded();
        if (c.scrolledToEnd) {
            ASSERT_TRUE(table->scrollToEnd());
        }

        auto& rows = list->rows[0];
        std::vector<NSIndexPath> gone;
        // Deletions use the numbers from before the update, so these run from the first row
        // dropped to 9 however many go at once.
        for (int row = c.rowsLeft; row < 10; ++row) gone.push_back({0, row});
        rows.resize(static_cast<size_t>(c.rowsLeft));
        if (c.byDeleting) {
            table->deleteRowsAtIndexPaths(gone, UITableViewRowAnimation::Automatic);
        } else {
            table->reloadData();
        }
        // reloadData does its work on the next layout, so the offset is right only after this.
        table->layoutIfNeeded();

        EXPECT_EQ(table->contentOffset().y, c.expectedOffset);
        // With no rows left the list of visible rows is empty, and back() on an empty vector is
        // undefined.
        if (c.rowsLeft > 0) {
            EXPECT_EQ(table->indexPathsForVisibleRows().back(), (NSIndexPath{0, c.rowsLeft - 1}));
        }
    }
}
