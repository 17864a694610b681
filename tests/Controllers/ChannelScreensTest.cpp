/*
 * Runs the list of followed channels, the channel search and a channel's own page against scripted
 * replies, and checks their rows, requests and navigation. The base fixture signs a student in,
 * shows a screen, waits for pages pushed over it and pops them again; the fixtures built on it
 * script the first list and wait for its rows. Work finishes on later turns of the main loop, so
 * tests run the loop until a request, a button or a page has changed. One cached test row acts as
 * a probe: a follow change that succeeds empties it, a refused one leaves it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Controllers/Subscribe/MySubscribeViewController.h"
#include "Controllers/Subscribe/SearchSubscribeViewController.h"
#include "Controllers/Subscribe/SubscribeDetailViewController.h"
#include "Models/Items/MovieDetailModel.h"
#include "Models/Items/SubscribeDetailModel.h"
#include "Models/Items/ViewInteractiveModel.h"
#include "Models/Records/ExamListRecord.h"
#include "Platform/UIKit/ScreenInspector.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UIWindow.h"
#include "Utils/KAVONavigationControllerStack.h"
#include "View-Models/Data/DataDetailViewModel.h"
#include "View-Models/Discuss/DiscussViewModel.h"
#include "View-Models/Movie/AudioViewModel.h"
#include "View-Models/Movie/MovieDetailViewModel.h"
#include "Views/ListUniversalTableViewCell.h"
#include "Views/SearchSubscribeCell.h"
#include "Views/TestingTableViewCell.h"
#include "support/HomeFixture.h"
#include "demo-school/SchoolServices.h"

namespace {

// State 1 is the answer the screens take as success. The tests use 0 and 2 as refusals, with the
// text to show in Error.
ScriptedReply subscribReply(const Value& data, int state = 1, const std::string& error = "") {
    return ScriptedReply::json(Value::Dictionary{{"State", state}, {"Error", error}, {"Data", data}});
}

// Channels are followed unless told otherwise, as in the list of one's own channels; the search
// tests pass 0 to start from a channel not yet followed.
Value channelRow(const std::string& code, const std::string& name, int64_t followed = 1) {
    return Value::Dictionary{{"Code", code},      {"Name", name},
                             {"KeyWord", "高物"}, {"KeyColor", "2"},
                             {"FansNum", 1280},   {"Description", name + "的简介"},
                             {"Created", "2016"}, {"HasSubscribed", followed}};
}

// The channel screens of a signed-in student in the app's navigation, over a course service
// answering from a script.
class ChannelScreensTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        signIn(AccountKind{});
        showMessages();
        // No screen is given here; each test supplies its own through show().
        app = installDelegate(nullptr);
    }

    // The screen replaces the whole stack and is remembered, because pushedPage() and comeBack()
    // tell by comparing with it whether another page lies on top.
    void show(std::shared_ptr<UIViewController> shown) {
        screen = shown;
        navigation()->setViewControllers({shown}, false);
        RunLoop::main().runOnce();
    }
    std::shared_ptr<UINavigationController> navigation() const {
        return app->navigationControllerStack->topNavigationController();
    }
    // The view model of the page pushed over the screen.
    template <class Page>
    std::shared_ptr<Page> pushedPage() {
        // Needs the remembered screen on top before the push starts. The result is null when the
        // page on top has a view model of another type, so callers check it before use.
        runUntil([&] { return navigation()->topViewController() != screen; });
        auto top = std::dynamic_pointer_cast<KAVOViewController>(navigation()->topViewController());
        return top ? std::dynamic_pointer_cast<Page>(top->viewModel()) : nullptr;
    }
    void comeBack() {
        navigation()->popViewControllerAnimated(false);
        // Returns only when the remembered screen is on top again, so a test can open the next
        // page straight away.
        runUntil([&] { return navigation()->topViewController() == screen; });
    }
    // One cached test row of the user, which a change of follows empties.
    void storeCachedRow() {
        // Only the owner's id is filled in, since cachedRows() counts by nothing else.
        save([](Context& context) { ExamListRecord::createEntity(context)->myId = kUserId; });
    }
    // The user's cached test rows once every save started so far has run.
    int64_t cachedRows() {
        // Without this empty save, a deletion still waiting its turn would leave the row in the
        // count.
        save([](Context&) {});
        return ExamListRecord::countOfEntitiesWithPredicate(
            Predicate::predicateWithFormat("myId = %@", kUserId));
    }
    // Lists the matching operations in the order they were received. The text may stand anywhere
    // in the name, not just at its start: "Attention" finds both AddAttention and CancelAttention.
    std::vector<std::string> operations(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& request : server.requests())
            if (request.operation().find(prefix) != std::string::npos) found.push_back(request.operation());
        return found;
    }

    std::shared_ptr<AppDelegate> app;
    std::shared_ptr<UIViewController> screen;
};

class MySubscribeScreenTest : public ChannelScreensTest {
protected:
    void open(const Value& channels) {
        // The reply is scripted before the screen exists, because showing it sends the request.
        server.reply(SchoolServices::kSubscribPath, "GetSubscribtionListByUserId", subscribReply(channels));
        mine = std::make_shared<MySubscribeViewController>(create<MySubscribeViewModel>(app->services));
        show(mine);
        // The data source holds no value until the first reply has been handled; an empty list is
        // a value too, so this wait also ends for a student with no channels.
        runUntil([&] { return mine->viewModel()->dataSource.get().has_value(); });
        RunLoop::main().runOnce();
    }
    // Reads the names section by section from the view model, so their order shows the grouping as
    // well. Before any data it gives an empty list.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& section : mine->viewModel()->dataSource.get().value_or(KAVOSections{}))
            for (const Value& row : section) found.push_back(*row.objectAs<MySubscribeModel>()->name);
        return found;
    }
    // Swipes the row and taps "取消订阅"; runs until the reply has come back.
    void unfollow(int section, int row) {
        auto table = mine->tableView();
        size_t before = operations("CancelAttention").size();
        ASSERT_TRUE(table->swipeToDeleteRowAtIndexPath(NSIndexPath::indexPathForRow(row, section)));
        ASSERT_TRUE(table->tapDeleteConfirmation());
        // Both waits are needed. The command is still enabled until it starts, so waiting for that
        // alone could end before the request was sent; waiting for the request alone would end
        // before its reply was handled.
        runUntil([&] { return operations("CancelAttention").size() > before; });
        runUntil([&] { return mine->mySubscribeViewModel()->cancelSubscribeCommand->isEnabled(); });
    }

    std::shared_ptr<MySubscribeViewController> mine;
};

}  // namespace

// Sections go by the first letter of the name's pinyin or Latin spelling: 物理 and Wang share W, 英语
// stands under Y. The English channel is therefore row 0 of section 1, though it came second in
// the reply.
TEST_F(MySubscribeScreenTest, AnUnfollowTheServiceTakesDropsTheRowAndItsLetterARefusedOneKeepsBoth) {
    open(Value::Array{channelRow("SUB01", "物理名师订阅号"), channelRow("SUB02", "英语听说订阅号"),
                      channelRow("SUB04", "Wang老师")});
    auto table = mine->tableView();
    EXPECT_EQ(mine->viewModel()->sectionIndexTitles, (std::vector<std::string>{"W", "Y"}));
    EXPECT_EQ(table->rectForHeaderInSection(0).size.height, 22);
    EXPECT_EQ(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).size.height, 72);
    EXPECT_EQ(mine->tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(
                  *table, NSIndexPath::indexPathForRow(0, 1)),
              "取消订阅");
    EXPECT_TRUE(mine->backGroundView->isHidden());

    storeCachedRow();
    // First the refusal: the service's text is shown, and the rows, the letters and the cached row
    // all stay.
    server.reply(SchoolServices::kSubscribPath, "CancelAttention", subscribReply(Value(), 0, "订阅号不存在"));
    unfollow(1, 0);
    EXPECT_EQ(shownMessage(), "订阅号不存在");
    EXPECT_EQ(cachedRows(), 1) << "the lists keep their rows";
    EXPECT_EQ(names(), (std::vector<std::string>{"物理名师订阅号", "Wang老师", "英语听说订阅号"}));
    EXPECT_EQ(mine->viewModel()->sectionIndexTitles, (std::vector<std::string>{"W", "Y"}));

    // The new script for the same operation replaces the refusal, so the same swipe now succeeds.
    server.reply(SchoolServices::kSubscribPath, "CancelAttention", subscribReply(Value()));
    unfollow(1, 0);
    EXPECT_EQ(server.requests().back().field("subcribcode"), "SUB02");
    EXPECT_EQ(server.requests().back().field("userid"), kUserId);
    EXPECT_EQ(cachedRows(), 0) << "the lists load afresh without the channel";
    EXPECT_EQ(names(), (std::vector<std::string>{"物理名师订阅号", "Wang老师"}));
    // The English channel was the only one under Y, so its section goes with it and one section is
    // left.
    EXPECT_EQ(mine->viewModel()->sectionIndexTitles, std::vector<std::string>{"W"});
    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(mine->tableViewTitleForHeaderInSection(*table, 0), "W");

    // After the first removal the remaining channel moves up, so the same position is used twice.
    // The second removal empties the list and brings up the background view.
    unfollow(0, 0);
    unfollow(0, 0);
    EXPECT_TRUE(names().empty());
    EXPECT_TRUE(mine->viewModel()->sectionIndexTitles.empty());
    EXPECT_FALSE(mine->backGroundView->isHidden()) << "暂无订阅";
}

TEST_F(MySubscribeScreenTest, ATappedChannelOpensItsPageWithItsHeaderAndThePlusTheSearch) {
    open(Value::Array{channelRow("SUB01", "物理名师订阅号")});
    ASSERT_TRUE(mine->tableView()->tapRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    auto page = pushedPage<SubscribeDetailViewModel>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->subscriberCode, "SUB01");
    EXPECT_EQ(page->name, "物理名师订阅号");
    EXPECT_EQ(page->create, "2016");
    // The header's values come from the tapped row, with its subject taken from KeyWord and its
    // description from Description.
    const auto& header = *page->subscribeDetailHeaderViewModel;
    EXPECT_EQ(header.name, "物理名师订阅号");
    EXPECT_EQ(header.subject, "高物");
    EXPECT_EQ(header.fansNum, 1280);
    EXPECT_EQ(header.desc, "物理名师订阅号的简介");

    comeBack();
    // The search page sends its own request when it opens, so an answer is ready before the button
    // is tapped.
    server.reply(SchoolServices::kSubscribPath, "GetSubscribtionListByFuzzyQuery",
                 subscribReply(Value::Array{}));
    ASSERT_TRUE(mine->flatPlainButton);
    mine->flatPlainButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_TRUE(pushedPage<SearchViewModel>());
}

namespace {

class SearchSubscribeScreenTest : public ChannelScreensTest {
protected:
    void open(const Value& channels) {
        server.reply(SchoolServices::kSubscribPath, "GetSubscribtionListByFuzzyQuery",
                     subscribReply(channels));
        search = std::make_shared<SearchSubscribeViewController>(create<SearchViewModel>(app->services));
        show(search);
        runUntil([&] { return search->viewModel()->dataSource.get().has_value(); });
        RunLoop::main().runOnce();
    }
    // Each channel has a section of its own with a single row, so the section alone picks the
    // channel. The result is null when the table has no such cell.
    std::shared_ptr<SearchSubscribeCell> row(int section) const {
        return std::dynamic_pointer_cast<SearchSubscribeCell>(
            search->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, section)));
    }
    // Taps the row's button and runs until it takes taps again.
    void tapFollow(const std::shared_ptr<SearchSubscribeCell>& cell) {
        // The count covers both operations, so the helper serves a follow and an unfollow alike.
        size_t before = operations("Attention").size();
        cell->attentionButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
        // Checked before the loop runs again: the button must be off as soon as the tap returns,
        // or a second tap could send a second request.
        EXPECT_FALSE(cell->attentionButton->isEnabled()) << "resting while the request runs";
        runUntil(
            [&] { return operations("Attention").size() > before && cell->attentionButton->isEnabled(); });
    }
    // Gives an empty name when the button has no image, so a missing image fails the comparison
    // instead of being dereferenced.
    static std::string shownImage(const SearchSubscribeCell& cell) {
        auto image = cell.attentionButton->imageForState(UIControlStateNormal);
        return image ? image->name() : "";
    }

    std::shared_ptr<SearchSubscribeViewController> search;
};

}  // namespace

// The button has two images, "add_concern" for a channel not followed and "concerned" for a
// followed one. Image, model and cached row must change together, and only after State 1.
TEST_F(SearchSubscribeScreenTest, OnlyAFollowTheServiceTakesFlipsTheButtonAndTheNextTapUndoesIt) {
    open(Value::Array{channelRow("SUB03", "数学思维订阅号", 0)});
    EXPECT_EQ(search->tableView()->rectForHeaderInSection(0).size.height, 25);
    EXPECT_EQ(search->tableView()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).size.height, 72);
    auto cell = row(0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(shownImage(*cell), "add_concern");

    storeCachedRow();
    // State 2 with a text is a refusal although the request itself went through; the button must
    // come back enabled and unchanged.
    server.reply(SchoolServices::kSubscribPath, "AddAttention", subscribReply(Value(), 2, "稍后再试"));
    tapFollow(cell);
    EXPECT_EQ(shownImage(*cell), "add_concern") << "a refusal is no follow";
    EXPECT_EQ(cell->searchSubscribeModel->hasSubscribed, 0);
    EXPECT_EQ(cachedRows(), 1);

    server.reply(SchoolServices::kSubscribPath, "AddAttention", subscribReply(Value()));
    // Both operations are scripted, because the second tap on the same button sends the opposite
    // one.
    server.reply(SchoolServices::kSubscribPath, "CancelAttention", subscribReply(Value()));
    tapFollow(cell);
    EXPECT_EQ(shownImage(*cell), "concerned");
    EXPECT_EQ(cell->searchSubscribeModel->hasSubscribed, 1);
    EXPECT_EQ(cachedRows(), 0);
    tapFollow(cell);
    EXPECT_EQ(shownImage(*cell), "add_concern");
    // Three taps make exactly three requests: the refused follow, the accepted follow and the
    // unfollow. The refused one is not sent again by itself.
    EXPECT_EQ(operations("Attention"),
              (std::vector<std::string>{"AddAttention", "AddAttention", "CancelAttention"}));
    EXPECT_EQ(server.requests().back().field("subcribcode"), "SUB03");
    EXPECT_EQ(server.requests().back().field("usertype"), "1");
}

// The list lets go of the row while its follow is on the way: the channel is followed all the
// same, and the row that shows it now says so.
TEST_F(SearchSubscribeScreenTest, AFollowAnsweredAfterItsRowIsGoneStillMarksTheChannel) {
    open(Value::Array{channelRow("SUB03", "数学思维订阅号", 0)});
    server.reply(SchoolServices::kSubscribPath, "AddAttention", subscribReply(Value()));
    // A weak pointer, because a shared one held here would keep the cell alive and it could never
    // expire. The table is then its only owner.
    std::weak_ptr<SearchSubscribeCell> tapped = row(0);
    ASSERT_FALSE(tapped.expired());
    tapped.lock()->attentionButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // Reloading drops the old cells and the layout makes new ones, all before the loop has run and
    // the reply can be handled.
    search->tableView()->reloadData();
    search->tableView()->layoutIfNeeded();
    ASSERT_TRUE(tapped.expired()) << "the list made the row anew";

    // The tapped button is gone, so its state cannot be waited for; instead the loop runs until
    // the request has arrived and no awaited work remains.
    runUntil([&] { return !operations("AddAttention").empty() && RunLoop::main().awaitedWorkCount() == 0; });
    // This is the new cell, so its image must come from the channel's model and not from the
    // button that was tapped.
    auto shown = row(0);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->searchSubscribeModel->hasSubscribed, 1);
    EXPECT_EQ(shownImage(*shown), "concerned");
}

TEST_F(SearchSubscribeScreenTest, TheSearchedKeywordsFirstOccurrenceIsRed) {
    open(Value::Array{channelRow("SUB01", "物理名师订阅号")});
    auto cell = row(0);
    ASSERT_TRUE(cell);
    struct Case {
        const char* keyword;
        const char* name;
        std::vector<ColoredSpan> spans;
    };
    // An empty or absent keyword colours nothing, and a repeated one is coloured only where it
    // first occurs. Ranges count characters, not bytes: in "A物理名师" the keyword 名师 starts at 3 and
    // is 2 long, where UTF-8 bytes would give 7 and 6.
    const Case cases[] = {
        {"", "物理名师订阅号", {}},
        {"化学", "物理名师订阅号", {}},
        {"物理", "物理名师物理号", {{NSMakeRange(0, 2), UIColor::redColor()}}},
        {"名师", "A物理名师", {{NSMakeRange(3, 2), UIColor::redColor()}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        // The keyword is changed on the search's view model, and the existing cell must use it at
        // its next call without being made again.
        search->searchViewModel()->keyWord = c.keyword;
        EXPECT_EQ(cell->searchName(c.name), c.spans);
    }
}

namespace {

// One file of a channel's page. The type decides how it opens: 1 is a document or audio, 2 a
// video, 3 a test. Most fields derive from the id so that mix-ups show: file 11 has the channel
// file id 2011. The counts differ for the same reason: 7 views, 4 praises, and 5 allowed views
// less 2 used.
Value pageFile(int64_t id, int64_t fileType, const std::string& extension) {
    return Value::Dictionary{{"FileId", id},
                             {"FileType", fileType},
                             {"FileName", "文件" + std::to_string(id)},
                             {"ExtenName", extension},
                             {"FilePath", "/c/SUB01/"},
                             {"SystemName", "s" + std::to_string(id)},
                             {"FileUrl", "http://v/" + std::to_string(id)},
                             {"SubScriberFileId", id + 2000},
                             {"LimitViewCount", 5},
                             {"MyViewCount", 2},
                             {"ViewCount", 7},
                             {"PraisedCount", 4},
                             {"KeyColor", 2},
                             {"KeyWord", "高物"},
                             {"EndDate", ""}};
}

class SubscribeDetailScreenTest : public ChannelScreensTest {
protected:
    void open(const Value& files) {
        server.reply(SchoolServices::kSubscribPath, "GetSubscriberFileListBySubscriberCode",
                     subscribReply(files));
        // The answer is computed from each request, so every file's lookup gets back its own id.
        server.reply("/Index", "GetVideoDetailInfoByVideoId", [](const RecordedRequest& request) {
            std::string id = request.field("videoId").value_or("");
            return ScriptedReply::json(Value::Dictionary{
                {"State", 1},
                {"Data", Value::Dictionary{{"data", Value::Dictionary{{"id", id}, {"cc_image_0", ""}, {"cc_id", "cc-" + id}}}}}});
        });
        auto model = create<SubscribeDetailViewModel>(app->services);
        model->subscriberCode = "SUB01";
        model->name = "物理名师订阅号";
        // A description of 300 characters does not fit the closed header, so opening it has
        // something to reveal.
        model->subscribeDetailHeaderViewModel->desc = std::string(300, 'x');
        page = std::make_shared<SubscribeDetailViewController>(model);
        show(page);
        // The page shows its rows anew, as new objects, once every row's video lookup is answered:
        // a row opened before then no longer holds its file when the counters come back.
        runUntil([&] {
            const auto& lookups = page->subscribeDetailViewModel()->videoDetailDic;
            // The size is compared first because none_of is true for an empty map: before any
            // lookup has started, the page would already seem settled.
            bool settled = lookups.size() >= files.count() &&
                           std::none_of(lookups.begin(), lookups.end(), [](const auto& entry) {
                               return entry.second == Value(VideoDetailLookups::kPending);
                           });
            return settled && page->viewModel()->dataSource.get().has_value();
        });
        RunLoop::main().runOnce();
    }
    // Looks the file up in the current data source on each call, because a reload replaces the row
    // objects and a kept pointer would show old counters.
    std::shared_ptr<SubscribeDetailModel> file(int section) const {
        return itemAt(page->viewModel()->dataSource.get(), NSIndexPath::indexPathForRow(0, section))
            .objectAs<SubscribeDetailModel>();
    }
    // Waits for a pushed page, so it suits files that open one; a test opens a popup instead and
    // is tapped directly. The caller casts the result to the kind it expects.
    KAVOViewModelPtr openRow(int section) {
        EXPECT_TRUE(page->tableView()->tapRowAtIndexPath(NSIndexPath::indexPathForRow(0, section)));
        return pushedPage<KAVOViewModel>();
    }

    std::shared_ptr<SubscribeDetailViewController> page;
};

}  // namespace

// Closed, the header is 130 high and its section header 40. Open, both follow the label's height
// h: the header is h + 95 and the section header 88 less than that. A label of 200 would give 295
// and 207.
TEST_F(SubscribeDetailScreenTest, TheDescriptionOpensToItsHeightAndClosesBack) {
    open(Value::Array{pageFile(1, 1, "pdf")});
    auto table = page->tableView();
    auto header = page->headerView;
    EXPECT_EQ(header->frame().size.height, 130);
    EXPECT_EQ(table->rectForHeaderInSection(0).size.height, 40);
    EXPECT_EQ(page->tableViewTitleForHeaderInSection(*table, 0), "全部资料");
    EXPECT_EQ(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).size.height, 154);

    header->pullBtn->sendActionsForControlEvents(UIControlEventTouchUpInside);
    CGFloat h = header->detailLabel->frame().size.height;
    EXPECT_GT(h, 40) << "the whole description";
    // The label is exactly as high as its text needs at its present width, so nothing is cut off
    // and no gap is left.
    EXPECT_EQ(
        h, header->detailLabel->sizeThatFits(CGSizeMake(header->detailLabel->frame().size.width, 0)).height);
    EXPECT_EQ(header->frame().size.height, h + 95);
    EXPECT_EQ(table->rectForHeaderInSection(0).size.height, h + 95 - 88);
    EXPECT_TRUE(header->pullBtn->isSelected());

    header->pullBtn->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(header->frame().size.height, 130);
    EXPECT_EQ(header->detailLabel->frame().size.height, 40);
    EXPECT_EQ(table->rectForHeaderInSection(0).size.height, 40);
    EXPECT_FALSE(header->pullBtn->isSelected());
}

TEST_F(SubscribeDetailScreenTest, AShortDescriptionOpensNoSmallerAndTheButtonStaysInTheHeadersCorner) {
    open(Value::Array{pageFile(1, 1, "pdf")});
    auto header = page->headerView;
    auto table = page->tableView();
    struct Case {
        const char* name;
        std::string description;
        bool grows;
    };
    const Case cases[] = {{"short", "物理", false}, {"long", std::string(300, 'x'), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        header->detailLabel->setText(c.description);
        // Each description is opened and then closed, which leaves the header shut for the next
        // case.
        for (bool opened : {true, false}) {
            header->pullBtn->sendActionsForControlEvents(UIControlEventTouchUpInside);
            ASSERT_EQ(header->pullBtn->isSelected(), opened);
            CGFloat height = header->frame().size.height;
            // Only the long text makes the header higher, and only while open; with the next check
            // this pins every other state to 130.
            EXPECT_EQ(height > 130, opened && c.grows);
            EXPECT_GE(height, 130);
            // An opened short description keeps the header at 130, so its section header is 130 -
            // 88 = 42, while the closed state has a fixed 40.
            EXPECT_EQ(table->rectForHeaderInSection(0).size.height, opened ? height - 88 : 40);
            // The button keeps its distance from the right and bottom edges: at height 130 it
            // stands at x 288, y 102, and it moves down as the header grows.
            EXPECT_EQ(header->pullBtn->frame(), CGRectMake(320 - 32, height - 28, 20, 20)) << "in the corner";
            CGRect shown = header->pullBtn->visibleRectInWindow();
            // Asks the window which view gets a touch at the middle of the button's visible part.
            // This fails when another view covers it or a parent's bounds cut it off; a view
            // inside the button counts as the button.
            auto hit = header->window()->hitTest({CGRectGetMidX(shown), CGRectGetMidY(shown)});
            EXPECT_TRUE(hit && hit->isDescendantOfView(header->pullBtn.get())) << "it takes a person's tap";
        }
    }
}

TEST_F(SubscribeDetailScreenTest, RowsNameTheChannelAndShowItsTwoCharacterBadgeWhole) {
    open(Value::Array{pageFile(1, 1, "pdf"), pageFile(2, 3, "")});
    // The file type chooses the cell class: the document gets the general list cell and the test
    // its own. A wrong class makes the cast null.
    auto document = std::dynamic_pointer_cast<ListUniversalTableViewCell>(
        page->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    auto test = std::dynamic_pointer_cast<TestingTableViewCell>(
        page->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)));
    ASSERT_TRUE(document && test);
    EXPECT_EQ(page->viewModel()->title.get(), "订阅号");
    EXPECT_EQ(document->classNameLabel->text(), "物理名师订阅号");
    // One line with both characters means the badge is neither cut short nor wrapped.
    EXPECT_EQ(document->subjectLabel->displayedLines(), std::vector<std::string>{"高物"});
    EXPECT_EQ(test->subjectLabel->displayedLines(), std::vector<std::string>{"高物"});
}

TEST_F(SubscribeDetailScreenTest, EachFileOpensByItsKindWithItsAddressesAndRemainingViews) {
    // Sections 0 to 3 hold the files 11 to 14: a video, an audio file, the same kind with its
    // extension in capitals, and a document.
    open(Value::Array{pageFile(11, 2, "mp4"), pageFile(12, 1, "mp3"), pageFile(13, 1, "MP3"),
                      pageFile(14, 1, "pdf")});
    EXPECT_TRUE(ScreenInspector::findViewWithText("观看7次")) << "the video row counts views, not praise";

    auto video = std::dynamic_pointer_cast<MovieDetailViewModel>(openRow(0));
    ASSERT_TRUE(video);
    EXPECT_EQ(video->from, "subscription");
    EXPECT_EQ(video->movieDetailModel->lessViewCount, 3) << "5 allowed, 2 used";
    // The video takes its id from FileId and its class video id from SubScriberFileId, which is 11
    // + 2000.
    EXPECT_EQ(video->movieDetailModel->videoId, "11");
    EXPECT_EQ(video->movieDetailModel->classVideoId, "2011");
    EXPECT_EQ(video->movieDetailModel->subscribCode, "SUB01");
    EXPECT_EQ(video->itemClassName, "物理名师订阅号");
    comeBack();

    auto audio = std::dynamic_pointer_cast<AudioViewModel>(openRow(1));
    ASSERT_TRUE(audio);
    // The address is the server's base, "/Resources/files", the file's path "/c/SUB01/", its
    // system name s12, and the extension after a dot.
    EXPECT_EQ(audio->resourceUrl, server.baseURL() + "/Resources/files/c/SUB01/s12.mp3");
    EXPECT_EQ(audio->classCode, "SUB01");
    EXPECT_EQ(audio->attribute, "subscription");
    comeBack();

    for (int section : {2, 3}) {
        SCOPED_TRACE(section);
        auto document = std::dynamic_pointer_cast<DataDetailViewModel>(openRow(section));
        ASSERT_TRUE(document) << "only a lower-case mp3 or wma is audio";
        // Sections 2 and 3 give the ids 13 and 14.
        std::string id = std::to_string(11 + section);
        EXPECT_EQ(document->resourcePreviewUrl, server.baseURL() + "/resource/previewUrl/" + id);
        EXPECT_EQ(document->resourceId, 11 + section);
        comeBack();
    }
}

TEST_F(SubscribeDetailScreenTest, CountersGoBackOnlyIntoTheRowStillHoldingTheOpenedFile) {
    open(Value::Array{pageFile(21, 1, "pdf"), pageFile(22, 3, "")});
    openRow(0);
    // The page shares this model with the one it opened. The test writes the counters an opened
    // page would change, and coming back copies them into the row.
    page->interactiveModel->praisedCount = 9;
    page->interactiveModel->isRead = 1;
    comeBack();
    EXPECT_EQ(file(0)->praisedCount, 9);
    EXPECT_EQ(file(0)->isView, 1);
    EXPECT_FALSE(page->interactiveModel) << "written back once";

    openRow(0);
    page->interactiveModel->praisedCount = 10;
    // While file 21 is open, the list is loaded again with file 23 in its place, so the row at the
    // same position now holds another file.
    server.reply(SchoolServices::kSubscribPath, "GetSubscriberFileListBySubscriberCode",
                 subscribReply(Value::Array{pageFile(23, 1, "pdf"), pageFile(22, 3, "")}));
    page->viewModel()->dataSource.set(std::nullopt);
    page->subscribeDetailViewModel()->requestDataCommand->execute(
        page->subscribeDetailViewModel()->requestModel);
    // The pointer is tested first, because the data source was just emptied and has no row until
    // the new reply is handled.
    runUntil([&] { return file(0) && file(0)->fileId == 23; });
    comeBack();
    // The new file keeps the 4 praises from its own reply; the 10 belonged to file 21 and are
    // dropped.
    EXPECT_EQ(file(0)->praisedCount, 4) << "another file now holds the row";

    // openRow() would wait for a page that never comes, since a test opens a popup on this screen.
    ASSERT_TRUE(page->tableView()->tapRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)));
    EXPECT_FALSE(page->interactiveModel) << "a test drops the counters held before";
    ASSERT_TRUE(page->testOpener.popup);
}

TEST_F(SubscribeDetailScreenTest, ARowsCommentButtonOpensItsCommentsAndTheCountersComeBackIntoIt) {
    open(Value::Array{pageFile(31, 1, "pdf"), pageFile(32, 1, "pdf")});
    auto cell = std::dynamic_pointer_cast<ListUniversalTableViewCell>(
        page->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(cell->commentBtn->isEnabled());

    // Taps the button as a person would, not the row, so the comments open and not the document.
    ASSERT_TRUE(ScreenInspector::tap(cell->commentBtn));
    auto comments = pushedPage<DiscussViewModel>();
    ASSERT_TRUE(comments) << "the channel's file opens its comments";
    ASSERT_TRUE(page->interactiveModel);
    // Stands in for comments written on the opened page; the new count travels back through the
    // same model as the other counters.
    page->interactiveModel->commentCount = 7;
    comeBack();

    EXPECT_EQ(file(1)->commentedCount, 7);
    // The count must go to the row whose button was tapped and not to the first one.
    EXPECT_NE(file(0)->commentedCount, 7);
}

TEST_F(SubscribeDetailScreenTest, ATestRowsCommentButtonOpensItsCommentsToo) {
    open(Value::Array{pageFile(41, 1, "pdf"), pageFile(42, 3, "")});
    auto cell = std::dynamic_pointer_cast<TestingTableViewCell>(
        page->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)));
    ASSERT_TRUE(cell);

    // Tapping a test's row opens a popup, but its comment button pushes the comments page and sets
    // up the counters as for any other file.
    ASSERT_TRUE(ScreenInspector::tap(cell->commentBtn));
    ASSERT_TRUE(pushedPage<DiscussViewModel>()) << "an enabled comment button does what it shows";
    ASSERT_TRUE(page->interactiveModel);
    page->interactiveModel->commentCount = 9;
    comeBack();

    EXPECT_EQ(file(1)->commentedCount, 9);
}
