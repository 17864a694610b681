#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Controllers/Subscribe/MySubscribeViewController.h"
#include "Controllers/Subscribe/SearchSubscribeViewController.h"
#include "Controllers/Subscribe/SubscribeDetailViewController.h"
#include "Models/Items/MovieDetailModel.h"
#include "Models/Items/SubscribeDetailModel.h"
#include "Models/Items/ViewInteractiveModel.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Utils/KAVONavigationControllerStack.h"
#include "View-Models/Data/DataDetailViewModel.h"
#include "View-Models/Movie/AudioViewModel.h"
#include "View-Models/Movie/MovieDetailViewModel.h"
#include "Views/SearchSubscribeCell.h"
#include "support/HomeFixture.h"

namespace {

constexpr const char* kSubscrib = "/Subscrib";

ScriptedReply courseReply(const Value& data, int state = 1, const std::string& error = "") {
    return ScriptedReply::json(Value::Dictionary{{"State", state}, {"Error", error}, {"Data", data}});
}

Value channelRow(const std::string& code, const std::string& name, int64_t followed = 1) {
    return Value::Dictionary{{"Code", code},       {"Name", name},          {"KeyWord", "高物"},
                             {"KeyColor", "2"},    {"FansNum", 1280},       {"Description", name + "的简介"},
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
        app = installDelegate(nullptr);
    }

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
        runUntil([&] { return navigation()->topViewController() != screen; });
        auto top = std::dynamic_pointer_cast<KAVOViewController>(navigation()->topViewController());
        return top ? std::dynamic_pointer_cast<Page>(top->viewModel()) : nullptr;
    }
    void comeBack() {
        navigation()->popViewControllerAnimated(false);
        runUntil([&] { return navigation()->topViewController() == screen; });
    }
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
        server.reply(kSubscrib, "GetSubscribtionListByUserId", courseReply(channels));
        mine = std::make_shared<MySubscribeViewController>(create<MySubscribeViewModel>(app->services));
        show(mine);
        runUntil([&] { return mine->viewModel()->dataSource.get().has_value(); });
        RunLoop::main().runOnce();
    }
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
        runUntil([&] { return operations("CancelAttention").size() > before; });
        runUntil([&] { return mine->mySubscribeViewModel()->cancelSubscribeCommand->isEnabled(); });
    }

    std::shared_ptr<MySubscribeViewController> mine;
};

}  // namespace

TEST_F(MySubscribeScreenTest, AnUnfollowTheServiceTakesDropsTheRowAndItsLetterARefusedOneKeepsBoth) {
    open(Value::Array{channelRow("SUB01", "物理名师订阅号"), channelRow("SUB02", "英语听说订阅号"),
                      channelRow("SUB04", "Wang老师")});
    auto table = mine->tableView();
    EXPECT_EQ(mine->viewModel()->sectionIndexTitles, (std::vector<std::string>{"W", "Y"}));
    EXPECT_EQ(table->rectForHeaderInSection(0).size.height, 22);
    EXPECT_EQ(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).size.height, 72);
    EXPECT_EQ(mine->tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(*table, NSIndexPath::indexPathForRow(0, 1)),
              "取消订阅");
    EXPECT_TRUE(mine->backGroundView->isHidden());

    server.reply(kSubscrib, "CancelAttention", courseReply(Value(), 0, "订阅号不存在"));
    unfollow(1, 0);
    EXPECT_EQ(shownMessage(), "订阅号不存在");
    EXPECT_EQ(names(), (std::vector<std::string>{"物理名师订阅号", "Wang老师", "英语听说订阅号"}));
    EXPECT_EQ(mine->viewModel()->sectionIndexTitles, (std::vector<std::string>{"W", "Y"}));

    server.reply(kSubscrib, "CancelAttention", courseReply(Value()));
    unfollow(1, 0);
    EXPECT_EQ(server.requests().back().field("subcribcode"), "SUB02");
    EXPECT_EQ(server.requests().back().field("userid"), kUserId);
    EXPECT_EQ(names(), (std::vector<std::string>{"物理名师订阅号", "Wang老师"}));
    EXPECT_EQ(mine->viewModel()->sectionIndexTitles, std::vector<std::string>{"W"});
    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(mine->tableViewTitleForHeaderInSection(*table, 0), "W");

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
    const auto& header = *page->subscribeDetailHeaderViewModel;
    EXPECT_EQ(header.name, "物理名师订阅号");
    EXPECT_EQ(header.subject, "高物");
    EXPECT_EQ(header.fansNum, 1280);
    EXPECT_EQ(header.desc, "物理名师订阅号的简介");

    comeBack();
    server.reply(kSubscrib, "GetSubscribtionListByFuzzyQuery", courseReply(Value::Array{}));
    ASSERT_TRUE(mine->flatPlainButton);
    mine->flatPlainButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_TRUE(pushedPage<SearchViewModel>());
}

namespace {

class SearchSubscribeScreenTest : public ChannelScreensTest {
protected:
    void open(const Value& channels) {
        server.reply(kSubscrib, "GetSubscribtionListByFuzzyQuery", courseReply(channels));
        search = std::make_shared<SearchSubscribeViewController>(create<SearchViewModel>(app->services));
        show(search);
        runUntil([&] { return search->viewModel()->dataSource.get().has_value(); });
        RunLoop::main().runOnce();
    }
    std::shared_ptr<SearchSubscribeCell> row(int section) const {
        return std::dynamic_pointer_cast<SearchSubscribeCell>(
            search->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, section)));
    }
    // Taps the row's button and runs until it takes taps again.
    void tapFollow(const std::shared_ptr<SearchSubscribeCell>& cell) {
        size_t before = operations("Attention").size();
        cell->attentionButton->sendActionsForControlEvents(UIControlEventTouchUpInside);
        EXPECT_FALSE(cell->attentionButton->isEnabled()) << "resting while the request runs";
        runUntil([&] { return operations("Attention").size() > before && cell->attentionButton->isEnabled(); });
    }
    static std::string shownImage(const SearchSubscribeCell& cell) {
        auto image = cell.attentionButton->imageForState(UIControlStateNormal);
        return image ? image->name() : "";
    }

    std::shared_ptr<SearchSubscribeViewController> search;
};

}  // namespace

TEST_F(SearchSubscribeScreenTest, OnlyAFollowTheServiceTakesFlipsTheButtonAndTheNextTapUndoesIt) {
    open(Value::Array{channelRow("SUB03", "数学思维订阅号", 0)});
    EXPECT_EQ(search->tableView()->rectForHeaderInSection(0).size.height, 25);
    EXPECT_EQ(search->tableView()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).size.height, 72);
    auto cell = row(0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(shownImage(*cell), "add_concern");

    server.reply(kSubscrib, "AddAttention", courseReply(Value(), 2, "稍后再试"));
    tapFollow(cell);
    EXPECT_EQ(shownImage(*cell), "add_concern") << "a refusal is no follow";
    EXPECT_EQ(cell->searchSubscribeModel->hasSubscribed, 0);

    server.reply(kSubscrib, "AddAttention", courseReply(Value()));
    server.reply(kSubscrib, "CancelAttention", courseReply(Value()));
    tapFollow(cell);
    EXPECT_EQ(shownImage(*cell), "concerned");
    EXPECT_EQ(cell->searchSubscribeModel->hasSubscribed, 1);
    tapFollow(cell);
    EXPECT_EQ(shownImage(*cell), "add_concern");
    EXPECT_EQ(operations("Attention"), (std::vector<std::string>{"AddAttention", "AddAttention", "CancelAttention"}));
    EXPECT_EQ(server.requests().back().field("subcribcode"), "SUB03");
    EXPECT_EQ(server.requests().back().field("usertype"), "1");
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
    const Case cases[] = {
        {"", "物理名师订阅号", {}},
        {"化学", "物理名师订阅号", {}},
        {"物理", "物理名师物理号", {{NSMakeRange(0, 2), UIColor::redColor()}}},
        {"名师", "A物理名师", {{NSMakeRange(3, 2), UIColor::redColor()}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        search->searchViewModel()->keyWord = c.keyword;
        EXPECT_EQ(cell->searchName(c.name), c.spans);
    }
}
