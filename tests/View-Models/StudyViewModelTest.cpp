/*
 * Checks the study page's rows, the statistics request that refreshes them and the stored records
 * behind both. A test signs in, seeds the store and scripts the reply before it makes the view
 * model, because the rows are filled as it is built. requestMessage then brings the statistics in,
 * and refreshData is called before the updated rows are read. The clock stands still, so request
 * windows and texts such as 1小时前 come out the same on every run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "Models/Records/CacheInfoRecord.h"
#include "Models/Records/HomePageRecord.h"
#include "Models/Records/MyCommentRecord.h"
#include "Platform/Chat/ChatClient.h"
#include "Platform/Foundation/Clock.h"
#include "View-Models/Study/StudyViewModel.h"
#include "support/DeviceSettings.h"
#include "support/HomeFixture.h"
#include "support/TextLists.h"

namespace {

// 2016-03-05 08:00:00 in Shanghai.
const Clock::TimePoint kNow{std::chrono::milliseconds(1457136000000)};

class StudyViewModelTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        Clock::useManual(kNow);
    }

    // Call it after signing in and seeding: when the store has no summary row, the view model
    // makes one with the default texts.
    std::shared_ptr<StudyViewModel> makeStudy() { return create<StudyViewModel>(services); }

    // Executes the statistics command and runs the loop until it has completed.
    void requestMessage(StudyViewModel& study) {
        bool completed = false;
        // Only completion ends the wait, so a failed request has to complete too; the HTTP 500
        // case below relies on that.
        study.requestMessageCommand->execute().subscribe({.completed = [&] { completed = true; }});
        runUntil([&] { return completed; });
    }

    // A summary row with a digest, count and time for every kind.
    void storeSummary() {
        save([](Context& context) {
            // The counts 1, 2, 3, 4 and 6 all differ, so a row that takes another kind's count is
            // noticed.
            auto summary = HomePageRecord::createEntity(context);
            summary->myId = kUserId;
            summary->systemMessage = "系统通知";
            summary->systemCount = "1";
            summary->dataMessage = "旧资料";
            summary->dataCount = "2";
            summary->dataTime = kNow - std::chrono::hours(3);
            summary->examMessage = "旧测试";
            summary->examCount = "3";
            summary->videoMessage = "旧视频";
            summary->videoCount = "4";
            summary->videoTime = kNow - std::chrono::hours(5);
            summary->privateMessage = "你好";
            summary->privateCount = "6";
        });
    }

    // Reads one field of each row from top to bottom: system, resources, tests, videos, then chat
    // if the account has that row.
    static Texts column(const StudyViewModel& study, std::string StudyModel::*field) {
        Texts texts;
        for (const auto& row : study.dataArray) texts.push_back((*row).*field);
        return texts;
    }

    // Requests carry local times, so this zone is why midnight UTC appears as 08:00 in the
    // expected texts.
    ScopedDeviceSettings device{"Asia/Shanghai"};
    KAVOViewModelServicesPtr services = std::make_shared<KAVOViewModelServicesImpl>();
};

TEST_F(StudyViewModelTest, TheFirstRunMakesTheSummaryRowWithTheDefaultTexts) {
    signIn({});
    auto study = makeStudy();

    const Texts digests = {"欢迎来到青石坊卡沃课~", "据说：青石坊是资料制造狂",
                           "据说：做了测试能知道上哪所大学", "据说：有了spoc提分不是问题",
                           "一心只读圣贤书？来聊聊"};
    EXPECT_EQ(study->title.get(), "学习");
    EXPECT_EQ(column(*study, &StudyModel::titleText),
              (Texts{"系统消息", "资料", "测试", "视频", "学习沟通"}));
    EXPECT_EQ(column(*study, &StudyModel::headerImage),
              (Texts{"radio", "data_sel", "test_sel", "video", "communication"}));
    EXPECT_EQ(column(*study, &StudyModel::messageContent), digests);
    EXPECT_EQ(column(*study, &StudyModel::messageCount), Texts(5, "0"));
    EXPECT_EQ(column(*study, &StudyModel::refreshTime), Texts(5, ""));

    // The rows are there at once, but the summary is saved later, so the loop has to run until it
    // can be found.
    runUntil([] { return HomePageRecord::findFirstByAttribute("myId", kUserId) != nullptr; });
    auto summary = HomePageRecord::findFirstByAttribute("myId", kUserId);
    EXPECT_EQ((Texts{summary->systemMessage, summary->dataMessage, summary->examMessage,
                     summary->videoMessage, summary->privateMessage}),
              digests);
    EXPECT_EQ((Texts{summary->systemCount, summary->dataCount, summary->examCount, summary->videoCount,
                     summary->privateCount}),
              Texts(5, "0"));
    EXPECT_FALSE(summary->dataTime.has_value());
    runUntil([this] { return std::count(logLines.begin(), logLines.end(), "插入数据完成") == 1; });
}

TEST_F(StudyViewModelTest, TheRowsAndTheStatisticsRequestFollowTheKindOfAccount) {
    struct Case {
        const char* name;
        AccountKind kind;
        size_t rows;
        std::string schoolId;
        std::optional<std::string> studentCode;
    };
    // Both accounts have school 12 and a student code; only the first number differs. With 1 both
    // values are sent as they are; with 5 the school becomes 0, the code is left out and the chat
    // row is gone.
    const std::vector<Case> cases = {
        {"bound student", {1, 12, "S2016001"}, 5, "12", "S2016001"},
        {"no student code bound", {5, 12, "S2016001"}, 4, "0", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts without the account and cache row of the one before, so the single
        // cache row found below belongs to this round.
        save([](Context& context) {
            AccountRecord::truncateAll(context);
            CacheInfoRecord::truncateAll(context);
        });
        server.clearRequests();
        signIn(c.kind);
        replyStatistics(1, Value::Array{});
        auto study = makeStudy();
        EXPECT_EQ(study->dataArray.size(), c.rows);
        EXPECT_EQ(study->dataArray.back()->titleText, c.rows == 5 ? "学习沟通" : "视频");

        requestMessage(*study);
        auto requests = statisticsRequests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].field("schoolid"), c.schoolId);
        EXPECT_EQ(requests[0].field("studentcode"), c.studentCode);
        EXPECT_EQ(requests[0].field("userId"), kUserId);
        // Without a record of the lists' loads every window starts at the epoch and ends now.
        for (const char* start : {"resourcestartdate", "videostartdate", "examstartdate"})
            EXPECT_EQ(requests[0].field(start), "1970-01-01 08:00:00.000") << start;
        for (const char* end : {"resourceenddate", "videoenddate", "examenddate"})
            EXPECT_EQ(requests[0].field(end), "2016-03-05 08:00:00.000") << end;
        // The cache was emptied above, so the view model made this row itself, with an empty stamp
        // because no list has been loaded.
        auto cache = CacheInfoRecord::findByAttribute("myId", kUserId);
        ASSERT_EQ(cache.size(), 1u);
        EXPECT_EQ(cache[0]->dataCurrentTimeStamp, "");
    }
}

TEST_F(StudyViewModelTest, EachWindowStartsWhereItsListWasLastLoaded) {
    signIn({});
    save([](Context& context) {
        auto cache = CacheInfoRecord::createEntity(context);
        cache->myId = kUserId;
        // Stamps are milliseconds since the epoch, kept as text. This one lies exactly four days
        // before kNow, hence 2016-03-01 08:00; the video stamp is left out, so that window still
        // starts at the epoch.
        cache->dataCurrentTimeStamp = "1456790400000";
        // The 123 milliseconds are dropped on the way: the expected start ends in .000.
        cache->examCurrentTimeStamp = "1456876800123";
    });
    replyStatistics(1, Value::Array{});
    auto study = makeStudy();
    requestMessage(*study);
    auto requests = statisticsRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].field("resourcestartdate"), "2016-03-01 08:00:00.000");
    EXPECT_EQ(requests[0].field("videostartdate"), "1970-01-01 08:00:00.000");
    EXPECT_EQ(requests[0].field("examstartdate"), "2016-03-02 08:00:00.000");
    EXPECT_EQ(CacheInfoRecord::countOfEntities(), 1u);
}

TEST_F(StudyViewModelTest, StatisticsChangeOnlyTheRowsTheyName) {
    signIn({});
    storeSummary();
    // Types 1 and 3 fill the resource and test rows, and a count may come as a number or as text,
    // here 4 and "120". Type 9, the bare string and the dictionary without a FileType are passed
    // over without spoiling the entries before them.
    replyStatistics(1, Value::Array{
                           Value::Dictionary{{"FileType", 1},
                                             {"FileName", "物理讲义"},
                                             {"TotalCount", 4},
                                             {"Created", "2016-03-05 07:00:00"}},
                           Value::Dictionary{{"FileType", 3},
                                             {"FileName", "数学测验"},
                                             {"TotalCount", "120"},
                                             {"Created", "2016-03-05 06:00:00"}},
                           Value::Dictionary{{"FileType", 9}, {"FileName", "不认识"}, {"TotalCount", 8}},
                           Value("not an entry"),
                           Value::Dictionary{{"Unused", hostileMarks()}},
                       });
    auto study = makeStudy();
    requestMessage(*study);
    // This also recounts the chat row: nothing unread is set up here, so its stored 6 becomes 0.
    study->refreshData();

    EXPECT_EQ(column(*study, &StudyModel::messageContent),
              (Texts{"系统通知", "物理讲义", "数学测验", "旧视频", "你好"}));
    EXPECT_EQ(column(*study, &StudyModel::messageCount), (Texts{"1", "4", "120", "4", "0"}));
    auto summary = HomePageRecord::findFirstByAttribute("myId", kUserId);
    // Created is read as Shanghai time, so 07:00 is one hour before the fixed 08:00. No entry
    // names videos, and their stored time stays five hours back.
    EXPECT_EQ(summary->dataTime, kNow - std::chrono::hours(1));
    EXPECT_EQ(summary->examTime, kNow - std::chrono::hours(2));
    EXPECT_EQ(summary->videoTime, kNow - std::chrono::hours(5));
    EXPECT_EQ(column(*study, &StudyModel::refreshTime), (Texts{"", "1小时前", "2小时前", "5小时前", ""}));
}

TEST_F(StudyViewModelTest, AnEmptyAnswerClearsTheCountsAndNoAnswerChangesNothing) {
    struct Case {
        const char* name;
        std::optional<ScriptedReply> reply;
        Texts counts;
        // An empty text means the log isn't checked, not that it must be empty.
        std::string logged;
    };
    auto envelope = [](int state, const Value& data) {
        return ScriptedReply::json(
            Value::Dictionary{{"State", state}, {"Error", "统计失败"}, {"Data", data}});
    };
    // An accepted answer without usable entries sets the resource, test and video counts to 0. The
    // dictionary in the third case does carry type 1, but it isn't a list and counts as empty. A
    // refusal or an HTTP 500 leaves the stored 2, 3 and 4 alone.
    const std::vector<Case> cases = {
        {"an empty list", envelope(1, Value::Array{}), {"1", "0", "0", "0"}, ""},
        {"no list", envelope(1, Value()), {"1", "0", "0", "0"}, ""},
        {"a list of another shape",
         envelope(1, Value::Dictionary{{"FileType", 1}}),
         {"1", "0", "0", "0"},
         ""},
        {"a refusal", envelope(0, Value()), {"1", "2", "3", "4"}, "获取首页列表刷新数据失败：统计失败"},
        {"no answer",
         ScriptedReply::raw(500, "text/html", "<h1>down</h1>"),
         {"1", "2", "3", "4"},
         "网络请求失败"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The summary is stored afresh for each case; otherwise the zeros left by the first three
        // would still be there when the last two expect 2, 3 and 4.
        save([](Context& context) {
            AccountRecord::truncateAll(context);
            HomePageRecord::truncateAll(context);
        });
        logLines.clear();
        signIn({});
        storeSummary();
        server.reply("/Index", kStatistics, *c.reply);
        auto study = makeStudy();
        requestMessage(*study);
        study->refreshData();
        EXPECT_EQ(column(*study, &StudyModel::messageCount),
                  (Texts{c.counts[0], c.counts[1], c.counts[2], c.counts[3], "0"}));
        EXPECT_EQ(column(*study, &StudyModel::messageContent),
                  (Texts{"系统通知", "旧资料", "旧测试", "旧视频", "你好"}));
        if (!c.logged.empty()) {
            EXPECT_NE(std::find(logLines.begin(), logLines.end(), c.logged), logLines.end());
        }
    }
}

TEST_F(StudyViewModelTest, TheChatRowCountsUnreadChatAndUnreadActivity) {
    signIn({});
    storeSummary();
    auto& chat = ChatClient::shared();
    chat.setUnreadCount(ChatConversationType::Private, "30001", 2);
    chat.setUnreadCount(ChatConversationType::Group, "g1", 1);
    chat.setUnreadCount(ChatConversationType::System, "admin", 7);
    save([](Context& context) {
        // Only unread items of the signed-in user count, two of these four. With 2 private and 1
        // group message that makes 5; the 7 of the system conversation stay out.
        for (auto [owner, read] : std::vector<std::pair<std::string, int64_t>>{
                 {kUserId, 0}, {kUserId, 0}, {kUserId, 1}, {"someone else", 0}}) {
            auto item = MyCommentRecord::createEntity(context);
            item->myId = owner;
            item->isRead = read;
        }
    });
    auto study = makeStudy();
    EXPECT_EQ(study->privateModel->messageCount, "6");

    study->refreshData();
    EXPECT_EQ(study->privateModel->messageCount, "5");
    EXPECT_EQ(study->privateModel->messageContent, "你好");
}

// A kept conversation may say it holds as many unread as an int does: the notices add nothing past it.
TEST_F(StudyViewModelTest, TheChatRowsCountStopsAtTheLargestInt) {
    signIn({});
    storeSummary();
    ChatClient::shared().setUnreadCount(ChatConversationType::Private, "30001", INT32_MAX);
    save([](Context& context) {
        auto item = MyCommentRecord::createEntity(context);
        item->myId = kUserId;
        // This one notice would bring the sum to 2147483648, one past the largest int, so the
        // count has to stop instead of wrapping.
        item->isRead = 0;
    });
    auto study = makeStudy();
    study->refreshData();
    EXPECT_EQ(study->privateModel->messageCount, "2147483647");
}

TEST_F(StudyViewModelTest, OneRequestRunsAtATime) {
    signIn({});
    server.reply("/Index", kStatistics, ScriptedReply::never());
    auto study = makeStudy();
    study->requestMessageCommand->execute();
    bool refused = false;
    study->requestMessageCommand->execute().subscribe({.error = [&](const Error&) { refused = true; }});
    // Checked before the loop runs: the refusal comes during the second call itself, so the
    // command is busy from execute on, not just from the moment its request reaches the server.
    EXPECT_TRUE(refused);
    runUntil([this] { return statisticsRequests().size() == 1; });
}

}  // namespace
