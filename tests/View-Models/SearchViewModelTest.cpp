/*
 * Checks the channel search from the request it sends to the list and message it leaves behind. A
 * test scripts the reply first, executes the search command and then looks at the signal's texts,
 * the recorded request, the message or the names in dataSource. The view model lives for a whole
 * test, so a search starts from the results of the one before it, which the empty and failed cases
 * build on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Models/Items/SearchSubscribeModel.h"
#include "Utils/KAVOViewModelServicesImpl.h"
#include "View-Models/Subscribe/SearchViewModel.h"
#include "support/HomeFixture.h"

namespace {

constexpr const char* kFuzzyQuery = "GetSubscribtionListByFuzzyQuery";

Value foundChannel(const std::string& code, const std::string& name) {
    return Value::Dictionary{{"Code", code}, {"Name", name}, {"HasSubscribed", 0}, {"FansNum", 12}};
}

// The channel search of a signed-in student against a course service answering from a script.
class SearchViewModelTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        signIn(AccountKind{});
        showMessages();
        search = create<SearchViewModel>(services);
    }

    void answer(const Value& data, int state = 1) {
        server.reply(
            "/Subscrib", kFuzzyQuery,
            ScriptedReply::json(Value::Dictionary{{"State", state}, {"Error", "查询失败"}, {"Data", data}}));
    }

    // Runs one search and gives what its signal sent.
    std::vector<std::string> run(const Value& keyword) {
        std::vector<std::string> sent;
        bool done = false;
        // Errors aren't handled: a failed search is expected to send its text and then complete,
        // so a signal ending in an error would leave `done` false.
        search->requestDataCommand->execute(keyword).subscribe(
            {.next = [&](const Value& v) { sent.push_back(v.string()); }, .completed = [&] { done = true; }});
        runUntil([&] { return done; });
        return sent;
    }

    std::vector<std::string> shownNames() const {
        std::vector<std::string> names;
        // An unset dataSource reads as no sections here, so a test that must tell unset from empty
        // has to look at dataSource itself.
        for (const auto& section : search->dataSource.get().value_or(KAVOSections{})) {
            EXPECT_EQ(section.size(), 1u);
            for (const Value& row : section)
                if (auto c = row.objectAs<SearchSubscribeModel>()) names.push_back(c->name.value_or(""));
        }
        return names;
    }

    std::vector<RecordedRequest> searches() const {
        std::vector<RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.operation() == kFuzzyQuery) found.push_back(request);
        return found;
    }

    KAVOViewModelServicesPtr services = std::make_shared<KAVOViewModelServicesImpl>();
    std::shared_ptr<SearchViewModel> search;
};

TEST_F(SearchViewModelTest, AsksForTestChannelsOnlyWhenTheKeywordNamesThem) {
    answer(Value::Array{foundChannel("SUB01", "物理名师订阅号")});
    struct Case {
        const char* name;
        Value keyword;
        const char* flag;
        std::optional<std::string> fuzzy;
    };
    // The flag is 2 when the keyword contains 测试 anywhere and 1 otherwise: 物理 gives 1, 物理测试号 gives
    // 2. A null keyword leaves the fuzzy field out of the request, which nullopt stands for.
    const Case cases[] = {
        {"opening list", Value(), "1", std::nullopt},
        {"plain keyword", Value("物理"), "1", "物理"},
        {"keyword that is the word", Value("测试"), "2", "测试"},
        {"word inside the keyword", Value("物理测试号"), "2", "物理测试号"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the count of one below would fail from the second case on.
        server.clearRequests();
        EXPECT_EQ(run(c.keyword), std::vector<std::string>{"请求成功"});
        auto sent = searches();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].field("isrecommendedflag"), c.flag);
        EXPECT_EQ(sent[0].field("fuzzy"), c.fuzzy);
        EXPECT_EQ(sent[0].field("userid"), kUserId);
        EXPECT_EQ(sent[0].field("pagesize"), "1000");
    }
}

TEST_F(SearchViewModelTest, NoMatchEmptiesTheListWithItsMessage) {
    answer(Value::Array{foundChannel("SUB01", "物理名师订阅号"), foundChannel("SUB02", "英语听说订阅号")});
    run(Value());
    ASSERT_EQ(shownNames(), (std::vector<std::string>{"物理名师订阅号", "英语听说订阅号"}));

    for (const Value& data : {Value(Value::Array{}), Value()}) {
        SCOPED_TRACE(data.isNull() ? "no list" : "empty list");
        // Both rounds expect the same text, so a message left from the first could pass for the
        // second's.
        KAVOHudUtils::shareInstance().reset();
        answer(data);
        EXPECT_EQ(run(Value("化学")), std::vector<std::string>{"请求成功"});
        EXPECT_EQ(shownMessage(), "没有相关数据");
        // shownNames is empty for an unset dataSource too; this makes sure an empty list is really
        // there.
        ASSERT_TRUE(search->dataSource.get());
        EXPECT_TRUE(shownNames().empty());
    }
}

TEST_F(SearchViewModelTest, RefusedOrFailedSearchKeepsTheResultsUnderItsMessage) {
    answer(Value::Array{foundChannel("SUB01", "物理名师订阅号")});
    run(Value());

    answer(Value(), 0);
    // The signal tells only that an answer came, so a refusal still sends 请求成功 and shows itself in
    // the message.
    EXPECT_EQ(run(Value("物理")), std::vector<std::string>{"请求成功"});
    EXPECT_EQ(shownMessage(), "查询失败");
    EXPECT_EQ(shownNames(), std::vector<std::string>{"物理名师订阅号"});

    KAVOHudUtils::shareInstance().reset();
    server.reply("/Subscrib", kFuzzyQuery, ScriptedReply::raw(500, "text/html", "<h1>Error</h1>"));
    EXPECT_EQ(run(Value("物理")), std::vector<std::string>{"请求失败"});
    EXPECT_EQ(shownMessage(), "网络连接失败");
    EXPECT_EQ(shownNames(), std::vector<std::string>{"物理名师订阅号"});
}

TEST_F(SearchViewModelTest, SearchTypedWhileOneIsOutIsDropped) {
    server.reply("/Subscrib", kFuzzyQuery, ScriptedReply::never());
    search->requestDataCommand->execute(Value("物理"));
    // Waits until the first request has arrived, so that any later growth of the count would come
    // from the second search.
    runUntil([&] { return searches().size() == 1; });

    bool refused = false;
    search->requestDataCommand->execute(Value("英语")).subscribe({.error = [&](const Error&) {
        refused = true;
    }});
    runUntil([&] { return refused; });
    EXPECT_EQ(searches().size(), 1u);
}

}  // namespace
