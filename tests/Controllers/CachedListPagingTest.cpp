#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Controllers/CachedListScreenFixture.h"

namespace {

using Texts = std::vector<std::string>;

// The cached list screens over a school that pages its items as the course service does: the
// items published before the request's time, newest first, ten a page.
class CachedListPagingTest : public CachedListScreenFixture {
protected:
    void answerBeforeTheStamp(const CachedList& list, const std::vector<int64_t>& items) {
        Value::Array rows;
        for (int64_t n : items) rows.push_back(list.row(n));
        server.reply("/Index", list.operation, [rows](const RecordedRequest& request) {
            std::string before = request.field("timestamp").value_or("").substr(0, 19);
            size_t first = (std::stoul(request.field("pageindex").value_or("1")) - 1) * 10;
            Value::Array page;
            size_t matching = 0;
            for (const Value& row : rows) {
                if (row["CreateTime"].string() >= before) continue;
                if (matching++ >= first && page.size() < 10) page.push_back(row);
            }
            return ScriptedReply::json(Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", page}});
        });
    }

    // An hour later, opens the list and pushes it past its end until it says there is no more.
    void pageToTheEnd(const CachedList& list) {
        // Each visit stamps its own generation.
        Clock::advanceManual(std::chrono::hours(1));
        KAVOHudUtils::shareInstance().reset();
        open(list);
        settle();
        for (int push = 0; push < 12 && shownMessage() != "没有更多内容"; ++push) {
            pushPastTheEnd();
            settle();
        }
        ASSERT_EQ(shownMessage(), "没有更多内容");
    }

    // The list's store empty, then filled by a first visit that pages the school's `items` to the end.
    void storeTheSchoolsList(const CachedList& list, const std::vector<int64_t>& items) {
        KAVOListCacheRoles roles = list.roles();
        save([roles](Context& context) {
            context.deleteAll(*roles.entity);
            CacheInfoRecord::truncateAll(context);
        });
        answerBeforeTheStamp(list, items);
        pageToTheEnd(list);
    }

    // The user's stored rows of the list in `context`, newest first.
    static std::vector<std::shared_ptr<ManagedObject>> storedRows(Context& context,
                                                                  const KAVOListCacheRoles& roles) {
        Predicate mine = Predicate::predicateWithFormat(roles.ownerAttribute + " = %@", kUserId);
        FetchRequest request;
        request.entity = roles.entity;
        request.predicate = &mine;
        request.sortKey = roles.orderAttribute;
        request.ascending = false;
        return context.execute(request);
    }
    // The newest stored row of the list becomes item `withdrawn`, published at `time`.
    void replaceNewestStoredRow(const CachedList& list, int64_t withdrawn, const std::string& time) {
        KAVOListCacheRoles roles = list.roles();
        Value id = list.row(withdrawn)[list.idKey];
        save([roles, id, time](Context& context) {
            auto rows = storedRows(context, roles);
            if (rows.empty()) return;
            rows.front()->setValueForKey(id, roles.idAttribute);
            rows.front()->setValueForKey(time, roles.orderAttribute);
        });
    }
    // Copies of the `count` newest stored rows make up the previous generation.
    void copyNewestRowsIntoThePreviousGeneration(const CachedList& list, size_t count) {
        KAVOListCacheRoles roles = list.roles();
        save([roles, count](Context& context) {
            auto rows = storedRows(context, roles);
            for (size_t i = 0; i < count && i < rows.size(); ++i) {
                auto copy = context.insertNewObject(*roles.entity);
                roles.entity->copyValues(*rows[i], *copy);
                copy->setValueForKey("L", roles.generationAttribute);
            }
            if (auto record = CacheInfoRecord::findFirstByAttribute("myId", kUserId, context))
                (*record).*roles.lastStamp = "L";
        });
    }
    void deleteStoredItem(const CachedList& list, int64_t item) {
        KAVOListCacheRoles roles = list.roles();
        std::string id = list.row(item)[list.idKey].string();
        save([roles, id](Context& context) {
            for (const auto& row : storedRows(context, roles)) {
                if (row->valueForKey(roles.idAttribute).string() == id) context.deleteObject(*row);
            }
        });
    }

    Texts idsOf(const CachedList& list, const std::vector<int64_t>& items) const {
        Texts ids;
        for (int64_t n : items) ids.push_back(list.row(n)[list.idKey].string());
        return ids;
    }
    Texts shownIds(const CachedList& list) const {
        KAVOListCacheRoles roles = list.roles();
        Texts ids;
        if (const auto& sections = screen->viewModel()->dataSource.get()) {
            for (const auto& section : *sections) {
                for (const Value& row : section) ids.push_back(roles.idOfModel(*row.object()).string());
            }
        }
        return ids;
    }
    // The item ids of the user's stored rows of the list, sorted.
    static Texts storedIds(const CachedList& list) {
        Texts ids;
        KAVOListCacheRoles roles = list.roles();
        for (const auto& row : storedRows(Context::main(), roles))
            ids.push_back(row->valueForKey(roles.idAttribute).string());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // The ids that occur more than once.
    static Texts repeated(Texts ids) {
        std::sort(ids.begin(), ids.end());
        Texts twice;
        for (size_t i = 1; i < ids.size(); ++i) {
            if (ids[i] == ids[i - 1] && (twice.empty() || twice.back() != ids[i])) twice.push_back(ids[i]);
        }
        return twice;
    }
};

}  // namespace

// An item stored as the newest that the school then withdrew stays in the previous generation
// with the newest time, and is served from the store after every other row. The list goes on
// after the oldest row it has shown, not after that one, and shows and stores every item once.
TEST_F(CachedListPagingTest, AWithdrawnNewestRowIsShownOnceAndTheListGoesOnAfterTheOldestRowShown) {
    const std::vector<int64_t> school = range(121, 21);
    constexpr int64_t kWithdrawn = 199;
    for (const CachedList& list : cachedLists()) {
        SCOPED_TRACE(list.name);
        storeTheSchoolsList(list, school);
        replaceNewestStoredRow(list, kWithdrawn, createTimeOf(150));
        Texts everyItem = idsOf(list, school);
        everyItem.push_back(idsOf(list, {kWithdrawn}).front());
        std::sort(everyItem.begin(), everyItem.end());

        // The first visit after the withdrawal rotates; the withdrawn row is never reached.
        pageToTheEnd(list);
        EXPECT_EQ(shownIds(list), idsOf(list, school));
        EXPECT_EQ(storedIds(list), everyItem);

        server.clearRequests();
        pageToTheEnd(list);
        Texts shown = idsOf(list, school);
        shown.push_back(idsOf(list, {kWithdrawn}).front());
        EXPECT_EQ(shownIds(list), shown);
        EXPECT_EQ(storedIds(list), everyItem) << "no item stored twice";
        auto requests = requestsOf(list.operation);
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().field("pageindex"), "1");
        EXPECT_EQ(requests.back().field("timestamp"), createTimeOf(101) + ".000")
            << "after the oldest row shown";
    }
}

// A store that holds an item twice, or lacks one the school lists, is met on every list: each
// item is shown once and stored once by the end.
TEST_F(CachedListPagingTest, NoItemIsShownOrStoredTwiceWhateverTheStoredGenerationsHold) {
    struct Case {
        const char* name;
        std::vector<int64_t> school;
        std::function<void(const CachedList&)> change;
    };
    const std::vector<Case> cases = {
        // As an earlier fault left it: the newest page stored again in the previous generation,
        // served after the current one.
        {"copies of the newest page", range(121, 21),
         [this](const CachedList& list) { copyNewestRowsIntoThePreviousGeneration(list, 10); }},
        // A page of ten stored rows then reaches one item further than the school's page: the
        // school's next page begins with the last row served.
        {"an item missing between two pages", range(121, 26),
         [this](const CachedList& list) { deleteStoredItem(list, 111); }},
    };
    for (const Case& c : cases) {
        for (const CachedList& list : cachedLists()) {
            SCOPED_TRACE(std::string(c.name) + ", " + list.name);
            storeTheSchoolsList(list, c.school);
            c.change(list);

            pageToTheEnd(list);
            EXPECT_EQ(repeated(shownIds(list)), Texts{}) << "shown twice";
            EXPECT_EQ(repeated(storedIds(list)), Texts{}) << "stored twice";
            // The missing item itself stays unseen: the stored page stood for the school's.
            EXPECT_GE(shownIds(list).size(), c.school.size() - 1) << "every other item shown";
        }
    }
}
