#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "Controllers/Data/DataListViewController.h"
#include "Controllers/Movie/MovieListViewController.h"
#include "Controllers/Testing/TestingViewController.h"
#include "Platform/UIKit/ListActions.h"
#include "Platform/UIKit/UINavigationController.h"
#include "View-Models/Data/ResourceListCache.h"
#include "View-Models/Movie/MovieListCache.h"
#include "View-Models/ResourceListFixture.h"
#include "View-Models/Testing/ExamListCache.h"
#include "View-Models/VideoDetailScript.h"

namespace {

// One of the three cached lists: its stamped page request, a reply row of item n, its roles in
// the cache, its screen and the command that loads its pages.
struct CachedList {
    const char* name;
    const char* operation;
    std::function<Value(int64_t)> row;
    KAVOListCacheRoles (*roles)();
    std::function<std::shared_ptr<KAVOTableViewController>(const KAVOViewModelServicesPtr&)> screen;
    std::function<Command&(KAVOTableViewController&)> command;
};

// The cached list screens in the app's navigation, over a course service whose first page of a
// list is held back until the test lets it go.
class CachedListFirstPageTest : public ResourceListFixture {
protected:
    void TearDown() override {
        letFirstPageGo();
        ResourceListFixture::TearDown();
    }

    static Value videoRow(int64_t n) {
        return Value::Dictionary{{"VideoId", "V" + std::to_string(n)},
                                 {"Id", n + 1000},
                                 {"VideoName", "视频" + std::to_string(n)},
                                 {"CreateTime", createTimeOf(n)},
                                 {"Attribute", "class"},
                                 {"ClassCode", "C1"},
                                 {"Subject", "数学"}};
    }
    static Value examRow(int64_t n) {
        return Value::Dictionary{{"ExamId", n},
                                 {"Id", n + 1000},
                                 {"ExamName", "测试" + std::to_string(n)},
                                 {"CreateTime", createTimeOf(n)},
                                 {"EndDate", "2016-04-01 10:00:00"},
                                 {"Attribute", "class"},
                                 {"Subject", "数学"}};
    }

    // Page n of `list` answers pages[n - 1] (empty past the last); page 1 only once let go.
    void answerHoldingPageOne(const CachedList& list, std::vector<Value> pages) {
        gate = std::make_shared<std::promise<void>>();
        server.reply(
            "/Index", list.operation,
            [pages, held = gate->get_future().share()](const RecordedRequest& request) {
                size_t page = std::stoul(request.field("pageindex").value_or("1"));
                if (page == 1) held.wait();
                Value data = page - 1 < pages.size() ? pages[page - 1] : Value(Value::Array{});
                return ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", data}});
            });
    }
    void letFirstPageGo() {
        if (gate) gate->set_value();
        gate.reset();
    }

    void open(const CachedList& list) {
        app = installDelegate(nullptr);
        screen = list.screen(app->services);
        loads = &list.command(*screen);
        app->navigationControllerStack->topNavigationController()->setViewControllers({screen}, false);
        runUntil([&] { return requestsOf(list.operation).size() == 1; });
    }
    // Until the list's page has been handled and the loop has drawn what it left.
    void settle() {
        runUntil([&] { return !executing(); });
        save([](Context&) {});
        RunLoop::main().runOnce();
    }
    bool executing() const {
        bool value = false;
        loads->executing().take(1).subscribeNext([&](bool executing) { value = executing; });
        return value;
    }
    // A finger pushes the list past its end and lets go; the footer acts on a later turn.
    static void pushPastTheEnd() {
        ScreenInspector::scrollToEnd();
        RunLoop::main().runOnce();
    }

    std::shared_ptr<std::promise<void>> gate;
    std::promise<void> noDetailHeld;
    VideoDetailScript videoDetails{server, noDetailHeld.get_future().share()};
    std::shared_ptr<AppDelegate> app;
    std::shared_ptr<KAVOTableViewController> screen;
    Command* loads = nullptr;
};

}  // namespace

// The screen is pushed past its end three times while its first page is out: nothing changes
// then, and every page after it is asked for in turn, shown and stored in the one generation the
// user's record names.
TEST_F(CachedListFirstPageTest, PushingPastTheEndWhileTheFirstPageIsOutChangesNothing) {
    const std::vector<CachedList> lists = {
        {"resources", kStamped, &ResourceListFixture::resourceRow, &resourceListCacheRoles,
         [](const KAVOViewModelServicesPtr& services) {
             return std::make_shared<DataListViewController>(create<DataViewModel>(services));
         },
         [](KAVOTableViewController& screen) -> Command& {
             return *static_cast<DataListViewController&>(screen).dataViewModel()->requestDataCommand;
         }},
        {"videos", "GetStudentVideoListFromClassAndSubscriptionWithTimeStamp", &videoRow,
         &movieListCacheRoles,
         [](const KAVOViewModelServicesPtr& services) {
             return std::make_shared<MovieListViewController>(create<MovieViewModel>(services));
         },
         [](KAVOTableViewController& screen) -> Command& {
             return *static_cast<MovieListViewController&>(screen).movieViewModel()->requestDataCommand;
         }},
        {"tests", "GetExamListByStudentFromClassAndSubscriptionWithTimeStamp", &examRow, &examListCacheRoles,
         [](const KAVOViewModelServicesPtr& services) {
             return std::make_shared<TestingViewController>(create<TestingViewModel>(services));
         },
         [](KAVOTableViewController& screen) -> Command& {
             return *static_cast<TestingViewController&>(screen).testingViewModel()->requestDataCommand;
         }},
    };
    videoDetails.install();
    for (const CachedList& list : lists) {
        SCOPED_TRACE(list.name);
        KAVOHudUtils::shareInstance().reset();
        server.clearRequests();
        Value::Array first, second, third;
        for (int64_t n = 123; n > 113; --n) first.push_back(list.row(n));
        for (int64_t n = 113; n > 103; --n) second.push_back(list.row(n));
        for (int64_t n = 103; n > 100; --n) third.push_back(list.row(n));
        answerHoldingPageOne(list, {first, second, third});
        open(list);

        for (int pull = 0; pull < 3; ++pull) pushPastTheEnd();
        letFirstPageGo();
        settle();
        for (int page = 2; page <= 4; ++page) {
            pushPastTheEnd();
            settle();
        }

        std::vector<std::string> pages;
        for (const auto& request : requestsOf(list.operation))
            pages.push_back(request.field("pageindex").value_or(""));
        EXPECT_EQ(pages, (std::vector<std::string>{"1", "2", "3", "4"}));
        EXPECT_EQ(rowCount(screen->viewModel()->dataSource.get()), 23u);
        EXPECT_EQ(shownMessage(), "没有更多内容");

        KAVOListCacheRoles roles = list.roles();
        auto record = CacheInfoRecord::findFirstByAttribute("myId", kUserId);
        if (!record) {
            ADD_FAILURE() << "no generation record";
            continue;
        }
        const std::string& current = (*record).*roles.currentStamp;
        EXPECT_EQ(current, kNowStamp);
        Predicate named =
            Predicate::predicateWithFormat("requestTimeStamp = %@ AND myId = %@", current, kUserId);
        EXPECT_EQ(Context::main().count(*roles.entity, &named), 23u) << "every row in the named generation";
        EXPECT_EQ(Context::main().count(*roles.entity, nullptr), 23u) << "and nothing else";
    }
}
