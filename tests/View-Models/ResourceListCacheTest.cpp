#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "View-Models/Data/ResourceListCache.h"
#include "View-Models/ResourceListFixture.h"
#include "support/HostileNumbers.h"

namespace {

using Ids = std::vector<int64_t>;

class ResourceListCacheTest : public ResourceListFixture {
protected:
    // A store holding only `current` rows (150 down) in generation "C" and `last` rows (100 down) in "L".
    void storeOnly(int64_t current, int64_t last) {
        save([](Context& context) {
            DataListRecord::truncateAll(context);
            CacheInfoRecord::truncateAll(context);
        });
        storeGenerations("L", "C");
        storeRows(range(150, current), "C");
        storeRows(range(100, last), "L");
    }

    // The cache of a fresh visit, generations read.
    KAVOListCache visit() {
        KAVOListCache cache(resourceListCacheRoles(), kUserId);
        cache.reloadGenerationsIfRefreshing(std::string("1"));
        return cache;
    }
};

}  // namespace

TEST_F(ResourceListCacheTest, FirstUseMakesTheRecordAndStoresEveryRowInTheNewGeneration) {
    answerPages({rows(range(100, 10)), rows(range(90, 3))});
    auto list = makeList();
    load(*list, "1");

    auto requests = requestsOf(kStamped);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].field("pageindex"), "1");
    EXPECT_EQ(requests[0].field("pagesize"), "10");
    EXPECT_EQ(requests[0].field("timestamp"), "2016-03-05 08:00:00.000");
    EXPECT_EQ(shownIds(list->tempDataList), range(100, 10));
    auto record = CacheInfoRecord::findFirstByAttribute("myId", kUserId);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->dataLastTimeStamp, "");
    EXPECT_EQ(record->dataCurrentTimeStamp, kNowStamp);
    EXPECT_EQ(storedIds(kNowStamp), range(100, 10));
    EXPECT_TRUE(list->listCache->httpRequest);

    load(*list, "2");
    EXPECT_EQ(requestsOf(kStamped).size(), 2u) << "every further page comes from the network";
    EXPECT_EQ(shownIds(list->tempDataList).size(), 13u);
    EXPECT_EQ(storedIds(kNowStamp).size(), 13u);
}

TEST_F(ResourceListCacheTest, AnUnchangedNewestRowContinuesTheGenerationAndServesTheNextPageFromTheStore) {
    storeGenerations("", "S0");
    storeRows(range(100, 15), "S0");
    answerPages({rows(range(100, 10)), rows(range(90, 10))});
    auto list = makeList();
    load(*list, "1");

    EXPECT_EQ(list->listCache->currentTimeStamp, "S0") << "no rotation";
    EXPECT_EQ(CacheInfoRecord::findFirstByAttribute("myId", kUserId)->dataLastTimeStamp, "");
    EXPECT_EQ(storedIds("S0"), range(100, 15)) << "confirmed in place, nothing inserted";
    EXPECT_FALSE(list->listCache->httpRequest) << "page 1's last row matched";

    load(*list, "2");
    EXPECT_EQ(requestsOf(kStamped).size(), 1u) << "page 2 came from the store";
    EXPECT_EQ(shownIds(list->tempDataList), range(100, 15));
    EXPECT_EQ(list->requestModel->pageindex, "1");
    EXPECT_TRUE(list->listCache->httpRequest);

    // The screen raises the page before it asks; the first network page after the stored rows is
    // page 1 of the last served row's time, so the rows right after it are not skipped.
    load(*list, "2");
    auto requests = requestsOf(kStamped);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].field("pageindex"), "1");
    EXPECT_EQ(requests[1].field("timestamp"), createTimeOf(86) + ".000");
}

// Page 1 of the refresh agrees with the store, the rest comes from it; the first network page
// after the stored rows, at the last one's time, is empty: the list has reached its end.
TEST_F(ResourceListCacheTest, AnEmptyPageAfterTheStoredRowsSaysThereIsNoMoreAsAtTheEndOfAnyList) {
    storeGenerations("", "S0");
    storeRows(range(100, 15), "S0");
    std::string anchored = createTimeOf(86) + ".000";
    server.reply("/Index", kStamped, [anchored](const RecordedRequest& request) {
        bool after = request.field("timestamp") == anchored;
        return ScriptedReply::json(Value::Dictionary{
            {"State", 1}, {"Error", ""}, {"Data", after ? Value(Value::Array{}) : rows(range(100, 10))}});
    });
    auto list = makeList();
    load(*list, "1");
    load(*list, "2");
    ASSERT_EQ(shownIds(list->tempDataList), range(100, 15));
    EXPECT_EQ(shownMessage(), "");

    load(*list, "2");
    auto requests = requestsOf(kStamped);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].field("timestamp"), anchored);
    EXPECT_EQ(shownMessage(), "没有更多内容");
    EXPECT_EQ(list->haveNoMoreDataTip.get(), 1);
    EXPECT_EQ(shownIds(list->tempDataList), range(100, 15)) << "the rows stay";
}

// Rows under a stamp that the user's record names in neither generation are read by nobody: the
// next refresh deletes them, whichever way its first answer goes.
TEST_F(ResourceListCacheTest, ARefreshDeletesRowsOfNoNamedGeneration) {
    struct Case {
        const char* name;
        int64_t newest;
    };
    const Case cases[] = {{"the newest row unchanged", 100}, {"a new newest row", 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save([](Context& context) {
            DataListRecord::truncateAll(context);
            CacheInfoRecord::truncateAll(context);
        });
        storeGenerations("L", "C");
        storeRows(range(100, 5), "C");
        storeRows({60, 59}, "L");
        storeRows(range(100, 20), "stray");
        Ids page = range(100, 10);
        page.front() = c.newest;
        answerPages({rows(page)});
        auto list = makeList();
        load(*list, "1");

        EXPECT_TRUE(storedIds("stray").empty());
        auto record = CacheInfoRecord::findFirstByAttribute("myId", kUserId);
        size_t named =
            storedIds(record->dataLastTimeStamp).size() + storedIds(record->dataCurrentTimeStamp).size();
        EXPECT_EQ(DataListRecord::countOfEntities(), named) << "only the two generations remain";
    }
}

TEST_F(ResourceListCacheTest, ANewNewestRowRotatesAndDeletesThePreviousGeneration) {
    storeGenerations("L", "C");
    storeRows({150, 149, 148}, "L");
    storeRows(range(100, 10), "C");
    answerPages({rows({120, 100, 99, 98, 97, 96, 95, 94, 93, 92})});
    auto list = makeList();
    load(*list, "1");

    auto record = CacheInfoRecord::findFirstByAttribute("myId", kUserId);
    EXPECT_EQ(record->dataLastTimeStamp, "C");
    EXPECT_EQ(record->dataCurrentTimeStamp, kNowStamp);
    EXPECT_TRUE(storedIds("L").empty());
    EXPECT_EQ(storedIds(kNowStamp), (Ids{120, 100, 99, 98, 97, 96, 95, 94, 93, 92}));
    EXPECT_EQ(storedIds("C"), (Ids{91})) << "not confirmed: it ages into the previous generation";
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), std::string("保存数据完成,C,,,") + kNowStamp),
              logLines.end());
    EXPECT_EQ(
        std::count_if(logLines.begin(), logLines.end(),
                      [](const std::string& line) { return line.starts_with("删除后的缓存数据数量: "); }),
        3);
}

TEST_F(ResourceListCacheTest, StoredPagesTakeTenRowsAndReturnToTheNetworkWhenFewRemain) {
    struct Case {
        const char* name;
        int64_t current;
        int64_t last;
        size_t served;
        size_t currentLeft;
        size_t lastLeft;
        bool httpRequest;
        std::string page;
    };
    const std::vector<Case> cases = {
        {"current 15", 15, 0, 10, 5, 0, true, "2"},
        {"current 25", 25, 0, 10, 15, 0, false, "2"},
        {"previous 12, current empty", 0, 12, 10, 0, 2, true, "2"},
        {"current 7: all, then anchored at the last", 7, 0, 7, 0, 0, true, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeOnly(c.current, c.last);
        KAVOListCache cache = visit();
        cache.httpRequest = false;
        std::optional<std::string> page = "2";

        auto shown = cache.storedPage({}, page);
        save([](Context&) {});

        EXPECT_EQ(shown.size(), c.served);
        EXPECT_EQ(cache.currentGenerationSize(), c.currentLeft);
        EXPECT_EQ(cache.lastGenerationSize(), c.lastLeft);
        EXPECT_EQ(cache.httpRequest, c.httpRequest);
        EXPECT_EQ(page, c.page);
        EXPECT_EQ(storedIds(kNowStamp).size(), c.served) << "served rows join the current generation";
    }
}

// Stored rows need not come in time order, nor do replies carry a time in every row: when the
// stored rows run out, the list goes on after the oldest row shown, network rows included, whose
// time is one.
TEST_F(ResourceListCacheTest, WhenTheStoredRowsRunOutTheListGoesOnAfterTheOldestTimeShown) {
    storeOnly(7, 0);
    KAVOListCache cache = visit();
    Value::Array page;
    for (const char* time : {"0", "", "2016-02-04 18:00"}) {
        Value row = resourceRow(static_cast<int64_t>(page.size()) + 160);
        row.set("CreateTime", time);
        page.push_back(row);
    }
    page.push_back(resourceRow(90));
    auto models = JsonModel::modelsOfClass<DataListModel>(Value(page));
    cache.merge({models.begin(), models.end()});
    std::optional<std::string> pageIndex = "2";

    auto shown = cache.storedPage({}, pageIndex);
    save([](Context&) {});

    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(pageIndex, "1");
    EXPECT_EQ(cache.requestTimeStamp, KAVOUtil::getTimeStamp(createTimeOf(90)));
}

TEST_F(ResourceListCacheTest, AFailedFirstPageShowsTheStoredRowsWithoutAWord) {
    struct Case {
        const char* name;
        int64_t current;
        int64_t last;
        size_t shown;
    };
    const std::vector<Case> cases = {
        {"3 current and 5 previous", 3, 5, 8},
        {"3 current and 9 previous", 3, 9, 10},
        {"8 current and 5 previous", 8, 5, 13},
    };
    breakResources();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeOnly(c.current, c.last);
        auto list = makeList();
        load(*list, "1");

        Ids expected = range(150, c.current);
        Ids older = range(100, static_cast<int64_t>(c.shown) - c.current);
        expected.insert(expected.end(), older.begin(), older.end());
        EXPECT_EQ(shownIds(list->tempDataList), expected);
        EXPECT_EQ(storedIds("C"), range(150, c.current)) << "current rows are served in their generation";
        EXPECT_EQ(storedIds("L").size(), static_cast<size_t>(c.last)) << "previous rows are not re-stamped";
        EXPECT_EQ(shownMessage(), "");
    }
}

TEST_F(ResourceListCacheTest, AFailureStepsThePageBackAndShowsStoredRowsOnlyOnPageOne) {
    storeGenerations("", "C");
    storeRows(range(150, 25), "C");
    answerPages({rows(range(150, 10))});
    auto list = makeList();
    load(*list, "1");
    ASSERT_FALSE(list->listCache->httpRequest);
    list->setHttpRequest(true);
    breakResources();

    load(*list, "3");
    EXPECT_EQ(list->requestModel->pageindex, "2");
    EXPECT_EQ(list->tempDataList.size(), 10u) << "nothing new shown";
    EXPECT_FALSE(list->listCache->httpRequest);

    list->setHttpRequest(true);
    load(*list, "2");
    EXPECT_EQ(list->requestModel->pageindex, "1");
    EXPECT_EQ(shownIds(list->tempDataList), range(150, 20)) << "an offline page appended";
    EXPECT_EQ(shownMessage(), "");
}

TEST_F(ResourceListCacheTest, AFailureWithoutAGenerationRecordKeepsTheCurrentStamp) {
    breakResources();
    auto list = makeList();
    load(*list, "1");

    EXPECT_EQ(list->listCache->currentTimeStamp, kNowStamp);
    EXPECT_TRUE(list->listCache->httpRequest) << "no stored rows: the next page asks the network again";
}

TEST_F(ResourceListCacheTest, AnItemDeeperInAStoredListMovesInsteadOfBeingStoredTwice) {
    storeGenerations("L", "C");
    storeRows({100, 99, 98}, "C");
    storeRows({90, 89}, "L");
    answerPages({rows({99, 100, 89, 98})});
    auto list = makeList();
    load(*list, "1");

    // The newest row changed, so the previous generation went; 89 was confirmed from it and is
    // stored again, once.
    EXPECT_EQ(DataListRecord::countOfEntities(), 4u) << "no copies";
    EXPECT_EQ(storedIds(kNowStamp), (Ids{100, 99, 98, 89}));
    EXPECT_EQ(storedIds("L"), Ids{});
}

// Numbers of a row that fail Value's check are stored as missing ones: counts of 0 and no
// publication time, so the row sorts after every dated one, in the store and in the next visit's
// first fill, as its list row shows no time for it.
TEST_F(ResourceListCacheTest, AHostileRowIsStoredWithItsNumbersMissingAndSortsAfterEveryDatedOne) {
    const auto& hostiles = hostileNumbers();
    constexpr int64_t kFirstHostile = 120;
    Value::Array page = {resourceRow(100)};
    for (size_t i = 0; i < hostiles.size(); ++i) {
        Value row = resourceRow(kFirstHostile + static_cast<int64_t>(i));
        for (const char* key : {"CreateTime", "ViewCount", "CommentedCount", "HasPraised"})
            row.set(key, hostiles[i].value());
        page.push_back(row);
    }
    page.push_back(resourceRow(99));
    answerPages({Value(page)});
    load(*makeList(), "1");

    Ids stored = storedIds(kNowStamp);
    ASSERT_EQ(stored.size(), page.size());
    EXPECT_EQ(Ids(stored.begin(), stored.begin() + 2), (Ids{100, 99}));
    for (size_t i = 0; i < hostiles.size(); ++i) {
        SCOPED_TRACE(hostiles[i].json);
        auto row =
            DataListRecord::findFirstByAttribute("resourceId", kFirstHostile + static_cast<int64_t>(i));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->createTime, "");
        EXPECT_EQ(row->viewCount, hostiles[i].whole);
        EXPECT_EQ(row->commentedCount, hostiles[i].whole);
        EXPECT_EQ(row->hasPraised, hostiles[i].whole);
    }
    auto next = makeList();
    next->loadLocalData();
    ASSERT_TRUE(next->myDataSource.get());
    Ids shown = shownIds(next->myDataSource.get()->front());
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(Ids(shown.begin(), shown.begin() + 2), (Ids{100, 99}));
}

// A reply is written in one save and counted once: row by row, with the table counted after each,
// 60,000 rows took minutes. How fast it goes is the benchmark's to measure (cache_bench).
TEST_F(ResourceListCacheTest, ALongReplyIsStoredInOneSaveAndCountedOnce) {
    constexpr int64_t kRows = 60000;
    Value::Array reply;
    for (int64_t id = kRows; id > 0; --id) reply.push_back(resourceRow(id));
    auto models = JsonModel::modelsOfClass<DataListModel>(Value(std::move(reply)));
    KAVOListCache cache = visit();
    std::optional<std::string> page = "1";

    auto shown = cache.answer(cache.sendPage(page), {}, {models.begin(), models.end()}, true, [] {});
    bool saved = false;
    CoreDataStack::saveWithBlock([](Context&) {}, [&saved](bool, const std::string&) { saved = true; });
    // A bound for a machine stalled outright, far above what a slow build on a busy one takes.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return saved; }, std::chrono::minutes(5)));

    EXPECT_EQ(shown.size(), static_cast<size_t>(kRows));
    EXPECT_EQ(DataListRecord::countOfEntities(), static_cast<size_t>(kRows));
    std::vector<std::string> inserted;
    std::copy_if(logLines.begin(), logLines.end(), std::back_inserter(inserted),
                 [](const std::string& line) { return line.starts_with("插入数据完成"); });
    EXPECT_EQ(inserted, std::vector<std::string>{"插入数据完成: " + std::to_string(kRows)})
        << "one save of every row, counted once";
}
