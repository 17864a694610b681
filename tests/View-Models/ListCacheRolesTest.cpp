#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Models/Records/ExamListRecord.h"
#include "Models/Records/MovieListRecord.h"
#include "View-Models/Data/ResourceListCache.h"
#include "View-Models/Movie/MovieListCache.h"
#include "View-Models/ResourceListFixture.h"
#include "View-Models/Testing/ExamListCache.h"

namespace {

// The three cached study lists share one cache; where their rules differ, the same stored
// generations give different pages.
class ListCacheRolesTest : public ResourceListFixture {
protected:
    struct List {
        const char* name;
        KAVOListCacheRoles roles;
        // The resource list keeps its item id as a number, the others as text.
        bool numericId;
    };

    static List resources() { return {"resources", resourceListCacheRoles(), true}; }
    static List videos() { return {"videos", movieListCacheRoles(), false}; }
    static List tests() { return {"tests", examListCacheRoles(), false}; }

    // A store holding only `current` rows (150 down) in generation "C" and `last` rows (`lastNewest`
    // down) in "L" of the list.
    void storeOnly(const List& list, int64_t current, int64_t last, int64_t lastNewest = 100) {
        const KAVOListCacheRoles& roles = list.roles;
        save([roles](Context& context) {
            context.deleteAll(*roles.entity);
            CacheInfoRecord::truncateAll(context);
            auto record = CacheInfoRecord::createEntity(context);
            record->myId = kUserId;
            (*record).*roles.lastStamp = "L";
            (*record).*roles.currentStamp = "C";
        });
        std::vector<Value> rows;
        auto add = [&](int64_t newest, int64_t count, const char* stamp) {
            for (int64_t id : range(newest, count)) {
                rows.push_back(Value::Dictionary{
                    {roles.idAttribute, list.numericId ? Value(id) : Value(std::to_string(id))},
                    {roles.ownerAttribute, kUserId},
                    {roles.generationAttribute, stamp},
                    {roles.orderAttribute, createTimeOf(id)}});
            }
        };
        add(150, current, "C");
        add(lastNewest, last, "L");
        save([rows, entity = roles.entity](Context& context) {
            for (const Value& row : rows) ModelRecordMapping(*entity).insertModel(row, context);
        });
    }

    KAVOListCache visit(const List& list) {
        KAVOListCache cache(list.roles, kUserId);
        cache.reloadGenerationsIfRefreshing(std::string("1"));
        return cache;
    }
};

}  // namespace

TEST_F(ListCacheRolesTest, AfterTenRowsFromTheLastGenerationOnlyTheResourcesWaitUntilFewRemain) {
    struct Case {
        List list;
        bool httpRequest;
    };
    const std::vector<Case> cases = {{resources(), false}, {videos(), true}, {tests(), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list.name);
        storeOnly(c.list, 0, 25);
        KAVOListCache cache = visit(c.list);
        cache.httpRequest = false;
        std::optional<std::string> page = "2";

        auto shown = cache.storedPage({}, page);
        save([](Context&) {});

        EXPECT_EQ(shown.size(), 10u);
        EXPECT_EQ(cache.lastGenerationSize(), 15u);
        EXPECT_EQ(cache.httpRequest, c.httpRequest);
        EXPECT_EQ(page, "2");
    }
}

TEST_F(ListCacheRolesTest, AnOfflineFirstPageIsToppedUpFromTheLastGenerationByEachListsRule) {
    struct Case {
        List list;
        int64_t current;
        int64_t last;
        size_t shown;
        size_t lastLeft;
        bool reanchored;
    };
    const std::vector<Case> cases = {
        {resources(), 8, 5, 13, 0, true},    {videos(), 8, 5, 10, 3, false},   {tests(), 8, 5, 10, 3, false},
        {resources(), 3, 7, 10, 0, false},   {videos(), 3, 7, 10, 0, true},    {tests(), 3, 7, 10, 0, true},
        {resources(), 3, 20, 10, 13, false}, {videos(), 3, 20, 10, 13, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list.name) + " " + std::to_string(c.current) + " + " +
                     std::to_string(c.last));
        storeOnly(c.list, c.current, c.last);
        KAVOListCache cache = visit(c.list);
        std::optional<std::string> page = "1";

        auto shown = cache.failure({}, page);
        save([](Context&) {});

        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->size(), c.shown);
        EXPECT_EQ(cache.lastGenerationSize(), c.lastLeft);
        // Both generations used up with the last one served whole: the next request starts at
        // the last row served.
        EXPECT_EQ(cache.requestTimeStamp != kNowStamp, c.reanchored);
        EXPECT_EQ(page, "1");
    }
}

// A store may hold an item twice, as an earlier fault left it: the rows shown at once are still
// the ten newest items, each once.
TEST_F(ListCacheRolesTest, TheNewestStoredRowsShowEachItemOnce) {
    for (const List& list : {resources(), videos(), tests()}) {
        SCOPED_TRACE(list.name);
        storeOnly(list, 15, 12, 150);
        KAVOListCache cache(list.roles, kUserId);

        auto shown = cache.newestStoredRows(10);

        std::vector<std::string> ids;
        for (const ObjectPtr& row : shown) ids.push_back(list.roles.idOfModel(*row).string());
        std::vector<std::string> expected;
        for (int64_t id : range(150, 10)) expected.push_back(std::to_string(id));
        EXPECT_EQ(ids, expected);
    }
}
