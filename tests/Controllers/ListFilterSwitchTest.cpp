#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "Controllers/CachedListScreenFixture.h"
#include "Models/Items/DataWithNoBindModel.h"

namespace {

constexpr const char* kExamPlain = "GetExamListByStudentFromClassAndSubscription";

// The list screens of resources, videos and tests, switched from their whole list to the files of
// the followed channels ("订阅").
class ListFilterSwitchTest : public CachedListScreenFixture {
protected:
    void TearDown() override {
        letGo();
        CachedListScreenFixture::TearDown();
    }

    // Opens `list` showing three items of its whole list.
    void openShowingItems(const CachedList& list) {
        KAVOHudUtils::shareInstance().reset();
        server.clearRequests();
        Value::Array items;
        for (int64_t n = 103; n > 100; --n) items.push_back(list.row(n));
        server.reply("/Index", list.operation,
                     ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", items}}));
        open(list);
        settle();
        ASSERT_EQ(rowCount(screen->viewModel()->dataSource.get()), 3u);
    }

    static Value channelFiles(int64_t first, int64_t count) {
        Value::Array files;
        for (int64_t id = first; id < first + count; ++id)
            files.push_back(Value::Dictionary{{"FileId", id},
                                              {"FileName", "订阅文件" + std::to_string(id)},
                                              {"ShareTime", "2016-03-04 10:00:00"}});
        return files;
    }
    static ScriptedReply page(const Value& data, int state = 1) {
        return ScriptedReply::json(
            Value::Dictionary{{"State", state}, {"Error", "查询失败"}, {"Data", data}});
    }
    // The followed files answer `first` on page 1 and nothing past it.
    void answerFollowedFiles(ScriptedReply first) {
        server.reply("/Subscrib", kSubscribed, [first](const RecordedRequest& request) {
            return request.field("pageindex") == "1" ? first : page(Value::Array{});
        });
    }

    FilteredListViewController& filtered() const { return static_cast<FilteredListViewController&>(*screen); }
    Command& followedFilesCommand() const {
        if (auto tests = std::dynamic_pointer_cast<TestingViewController>(screen))
            return *tests->testingViewModel()->requestSubjectDataCommand;
        return *std::static_pointer_cast<StudyListViewController>(screen)
                    ->studyListViewModel()
                    ->requestSubjectDataCommand;
    }
    static bool running(Command& command) {
        bool value = false;
        command.executing().take(1).subscribeNext([&](bool executing) { value = executing; });
        return value;
    }
    // Until `count` requests of the followed files have come and no list request runs.
    void settleAfterFollowedFiles(size_t count) {
        runUntil([&] { return requestsOf(kSubscribed).size() >= count; });
        runUntil([&] { return !running(*loads) && !running(followedFilesCommand()); });
        save([](Context&) {});
        RunLoop::main().runOnce();
    }

    // Rows on screen: how many, and how many of them are followed files.
    size_t shownRows() const { return rowCount(screen->viewModel()->dataSource.get()); }
    size_t shownFollowedFiles() const {
        size_t files = 0;
        if (const auto& sections = screen->viewModel()->dataSource.get()) {
            for (const auto& section : *sections) {
                for (const Value& row : section) files += row.objectAs<DataWithNoBindModel>() ? 1 : 0;
            }
        }
        return files;
    }

    void letGo() {
        if (gate) gate->set_value();
        gate.reset();
    }

    std::shared_ptr<std::promise<void>> gate;
};

}  // namespace

// Whatever the followed files' first page brings, the whole list's items leave the screen, and
// load-more and pull-to-refresh then ask for the followed files' first page.
TEST_F(ListFilterSwitchTest, AFirstPageThatIsEmptyOrFailsLeavesNoRowOfTheListBefore) {
    struct Outcome {
        const char* name;
        ScriptedReply reply;
        const char* message;
    };
    const std::vector<Outcome> outcomes = {
        {"empty", page(Value::Array{}), ""},
        {"unreachable", ScriptedReply::raw(500, "text/html", "<h1>down</h1>"), "网络连接失败"},
        {"refused", page(Value(), 0), "查询失败"},
    };
    for (const CachedList& list : cachedLists()) {
        for (const Outcome& outcome : outcomes) {
            SCOPED_TRACE(std::string(list.name) + ", " + outcome.name);
            openShowingItems(list);
            answerFollowedFiles(outcome.reply);
            filtered().selectSubject("订阅");
            settleAfterFollowedFiles(1);
            EXPECT_EQ(shownRows(), 0u);
            if (*outcome.message) {
                EXPECT_EQ(shownMessage(), outcome.message);
                answerFollowedFiles(page(channelFiles(601, 2)));
                pushPastTheEnd();
                settleAfterFollowedFiles(2);
                EXPECT_EQ(requestsOf(kSubscribed).back().field("pageindex"), "1")
                    << "nothing of the followed files has come yet";
                EXPECT_EQ(shownFollowedFiles(), 2u);
                EXPECT_EQ(shownRows(), 2u);
            }

            size_t asked = requestsOf(kSubscribed).size();
            answerFollowedFiles(page(channelFiles(701, 3)));
            ASSERT_TRUE(ScreenInspector::pullToRefresh());
            settleAfterFollowedFiles(asked + 1);
            EXPECT_EQ(requestsOf(kSubscribed).back().field("pageindex"), "1");
            EXPECT_EQ(shownFollowedFiles(), 3u);
            EXPECT_EQ(shownRows(), 3u);
        }
    }
}

// A search made while the followed files' first page is still out: that page, come late, is
// not the one the screen asked for last and changes nothing.
TEST_F(ListFilterSwitchTest, APageComingAfterTheListAskedForAnotherIsDropped) {
    for (const CachedList& list : cachedLists()) {
        SCOPED_TRACE(list.name);
        openShowingItems(list);
        gate = std::make_shared<std::promise<void>>();
        server.reply("/Subscrib", kSubscribed,
                     [held = gate->get_future().share()](const RecordedRequest& request) {
                         if (request.field("filename").value_or("").empty())
                             return page(channelFiles(601, 4)).heldUntil(held);
                         return page(channelFiles(801, 1));
                     });
        // The test list searches its class tests, whatever the menu says.
        server.reply("/Index", kExamPlain, page(Value::Array{CachedListScreenFixture::examRow(90)}));
        filtered().selectSubject("订阅");
        runUntil([&] { return requestsOf(kSubscribed).size() == 1; });

        filtered().searchBarShouldBeginEditing(*filtered().searchBar);
        filtered().searchView->searchBar->setText("电磁");
        filtered().searchView->search();
        runUntil([&] { return !running(*loads); });
        ASSERT_EQ(shownRows(), 1u);
        letGo();
        runUntil([&] { return !running(followedFilesCommand()); });
        save([](Context&) {});
        RunLoop::main().runOnce();

        EXPECT_EQ(shownRows(), 1u) << "the rows of the search stay";
        EXPECT_EQ(shownMessage(), "");
    }
}
