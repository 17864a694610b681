#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "Controllers/CachedListScreenFixture.h"

namespace {

// The cached list screens over a course service whose first page of a list is held back until
// the test lets it go.
class CachedListFirstPageTest : public CachedListScreenFixture {
protected:
    void TearDown() override {
        letFirstPageGo();
        CachedListScreenFixture::TearDown();
    }

    // Page n of `list` answers pages[n - 1] (empty past the last); page 1 only once let go.
    void answerHoldingPageOne(const CachedList& list, std::vector<Value> pages) {
        gate = std::make_shared<std::promise<void>>();
        server.reply("/Index", list.operation,
                     [pages, held = gate->get_future().share()](const RecordedRequest& request) {
                         size_t page = std::stoul(request.field("pageindex").value_or("1"));
                         Value data = page - 1 < pages.size() ? pages[page - 1] : Value(Value::Array{});
                         auto reply = ScriptedReply::json(
                             Value::Dictionary{{"State", 1}, {"Error", ""}, {"Data", data}});
                         return page == 1 ? reply.heldUntil(held) : reply;
                     });
    }
    void letFirstPageGo() {
        if (gate) gate->set_value();
        gate.reset();
    }

    std::shared_ptr<std::promise<void>> gate;
};

}  // namespace

// The screen is pushed past its end three times while its first page is out: nothing changes
// then, and every page after it is asked for in turn, shown and stored in the one generation the
// user's record names.
TEST_F(CachedListFirstPageTest, PushingPastTheEndWhileTheFirstPageIsOutChangesNothing) {
    for (const CachedList& list : cachedLists()) {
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
