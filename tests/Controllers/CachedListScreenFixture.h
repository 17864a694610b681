#pragma once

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

// One of the three cached lists: its stamped page request, a reply row of item n and the reply's
// key of the item id, its roles in the cache, its screen and the command that loads its pages.
struct CachedList {
    const char* name;
    const char* operation;
    std::function<Value(int64_t)> row;
    const char* idKey;
    KAVOListCacheRoles (*roles)();
    std::function<std::shared_ptr<KAVOTableViewController>(const KAVOViewModelServicesPtr&)> screen;
    std::function<Command&(KAVOTableViewController&)> command;
};

// The cached list screens (resources, videos, tests) in the app's navigation, each opened over the
// fake school as a person would, with every video cover known.
class CachedListScreenFixture : public ResourceListFixture {
protected:
    void SetUp() override {
        ResourceListFixture::SetUp();
        videoDetails.install();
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

    static std::vector<CachedList> cachedLists() {
        return {
            {"resources", kStamped, &ResourceListFixture::resourceRow, "ResourceId", &resourceListCacheRoles,
             [](const KAVOViewModelServicesPtr& services) {
                 return std::make_shared<DataListViewController>(create<DataViewModel>(services));
             },
             [](KAVOTableViewController& screen) -> Command& {
                 return *static_cast<DataListViewController&>(screen).dataViewModel()->requestDataCommand;
             }},
            {"videos", "GetStudentVideoListFromClassAndSubscriptionWithTimeStamp", &videoRow, "VideoId",
             &movieListCacheRoles,
             [](const KAVOViewModelServicesPtr& services) {
                 return std::make_shared<MovieListViewController>(create<MovieViewModel>(services));
             },
             [](KAVOTableViewController& screen) -> Command& {
                 return *static_cast<MovieListViewController&>(screen).movieViewModel()->requestDataCommand;
             }},
            {"tests", "GetExamListByStudentFromClassAndSubscriptionWithTimeStamp", &examRow, "ExamId",
             &examListCacheRoles,
             [](const KAVOViewModelServicesPtr& services) {
                 return std::make_shared<TestingViewController>(create<TestingViewModel>(services));
             },
             [](KAVOTableViewController& screen) -> Command& {
                 return *static_cast<TestingViewController&>(screen).testingViewModel()->requestDataCommand;
             }},
        };
    }

    // Shows the list's screen, which asks for its first page at once.
    void open(const CachedList& list) {
        size_t asked = requestsOf(list.operation).size();
        app = installDelegate(nullptr);
        screen = list.screen(app->services);
        loads = &list.command(*screen);
        app->navigationControllerStack->topNavigationController()->setViewControllers({screen}, false);
        runUntil([&] { return requestsOf(list.operation).size() == asked + 1; });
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

    std::promise<void> noDetailHeld;
    VideoDetailScript videoDetails{server, noDetailHeld.get_future().share()};
    std::shared_ptr<AppDelegate> app;
    std::shared_ptr<KAVOTableViewController> screen;
    Command* loads = nullptr;
};
