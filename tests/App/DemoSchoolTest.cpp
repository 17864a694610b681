/*
 * Runs the engine's calls against a demo school living in the test process and checks row counts,
 * result codes, state kept between calls, the addresses in the replies and the limits on uploads.
 * A test hands ask a lambda that starts one call, and gets back the answer or nothing;
 * expectListed does this for a whole table of cases. Calls within a test share one school, so
 * later ones see what earlier ones changed and their order matters. Requests an ordinary client
 * would not send go out through RawClient.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "App/DemoSchoolAsking.h"
#include "Categories/Network/KAVOEngine.h"
#include "Models/StudyFileAddresses.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Http/HttpSessionManager.h"
#include "demo-school/SchoolServices.h"
#include "support/RawClient.h"

namespace {

// One engine call and the number of rows its reply must hold. The number is that of the page asked
// for, not of the whole list, so a longer list still gives 10 when asked for 10 a page.
struct CallCase {
    const char* name;
    std::function<void(KAVOEngine&, Done)> call;
    size_t rows;
};

// Adds a table runner to the asking fixture. An empty list must still be a success: a case with 0
// rows passes only with result code 1 and an array as payload.
class DemoSchoolTest : public DemoSchoolAsking {
protected:
    // Each call answered with success and a list of its rows.
    void expectListed(std::span<const CallCase> cases) {
        for (const CallCase& c : cases) {
            SCOPED_TRACE(c.name);
            auto answer = ask(c.call);
            // A fatal failure returns from this helper alone. The cases after it are skipped, but
            // the calling test goes on, so nothing placed after expectListed may rely on its
            // having passed.
            ASSERT_TRUE(answer);
            // A refused signature or an unknown field would answer another code.
            EXPECT_EQ(answer->resultCode, 1);
            EXPECT_TRUE(answer->payload.isArray());
            EXPECT_EQ(answer->payload.count(), c.rows);
        }
    }
};

}  // namespace

TEST_F(DemoSchoolTest, AnswersTheStudyListsClassesAndStatisticsOfItsStudentAsTheAppAsks) {
    const CallCase cases[] = {
        {"newest items",
         [](KAVOEngine& e, Done d) {
             // The school comes before the student code here and in the calls for tests, while the
             // resource and video calls take the code first.
             e.gainLatestResourceVideoExamStatistics(kSchool, kCode, kUser, kSince, kSince, kSince, kSince,
                                                     kSince, kSince, itemDone(d), ignored());
         },
         3},
        {"newest items without a student code",
         [](KAVOEngine& e, Done d) {
             // An account with no student code gets a normal, empty answer rather than an error
             // code.
             e.gainLatestResourceVideoExamStatistics("0", std::nullopt, "30002", kSince, kSince, kSince,
                                                     kSince, kSince, kSince, itemDone(d), ignored());
         },
         0},
        {"resources",
         [](KAVOEngine& e, Done d) {
             e.gainStudentResourceListFromClassAndSubscriptionWithTimeStamp(
                 kCode, kSchool, kUser, "1", "", "", "", "1", "1", "10", kLater, listDone(d), ignored());
         },
         10},
        {"resources of one subject",
         [](KAVOEngine& e, Done d) {
             // The subject goes one place after the keyword. This case fills the subject and
             // leaves the keyword empty, the next one does the reverse, so mixing up the two
             // filters would change both counts.
             e.gainStudentResourceListFromClassAndSubscriptionWithStudentCode(
                 kCode, kSchool, kUser, "1", "", "物理", "", "1", "1", "10", listDone(d), ignored());
         },
         6},
        {"resources found by name",
         [](KAVOEngine& e, Done d) {
             e.gainStudentResourceListFromClassAndSubscriptionWithStudentCode(
                 kCode, kSchool, kUser, "1", "讲义", "", "", "1", "1", "10", listDone(d), ignored());
         },
         1},
        {"resources past the first page",
         [](KAVOEngine& e, Done d) {
             e.gainStudentResourceListFromClassAndSubscriptionWithTimeStamp(
                 kCode, kSchool, kUser, "1", "", "", "", "1", "2", "10", kLater, listDone(d), ignored());
         },
         10},
        {"resources before the last one shown",
         [](KAVOEngine& e, Done d) {
             // At 10 a page, page 3 starts after 20 rows. Pages 1 and 2 are full and this one is
             // empty, which pins the list at exactly 20 resources; adding one to the school's data
             // changes this count.
             e.gainStudentResourceListFromClassAndSubscriptionWithTimeStamp(
                 kCode, kSchool, kUser, "1", "", "", "", "1", "3", "10", kLater, listDone(d), ignored());
         },
         0},
        {"resources past the last page, asked in numbers too large to multiply",
         [](KAVOEngine& e, Done d) {
             // The size is 2^62, so the rows before page 5 number 4 * 2^62 = 2^64, which wraps to
             // 0 in 64 bits. A plain multiplication would take page 5 for page 1 and answer with
             // rows.
             e.gainStudentResourceListFromClassAndSubscriptionWithTimeStamp(
                 kCode, kSchool, kUser, "1", "", "", "", "1", "5", "4611686018427387904", kLater, listDone(d),
                 ignored());
         },
         0},
        {"files of the followed channels",
         [](KAVOEngine& e, Done d) {
             // The channel calls name the user by the chat id with its rc prefix, where the calls
             // above take kUser. The argument after it picks the kind of item: the cases here pass
             // 1 for files, 2 for videos and 3 for tests.
             e.gainSubscriberFileListByUserId("rc30001", "1", "2", "1", "", "", "1", "1", "10", listDone(d),
                                              ignored());
         },
         5},
        {"no followed channels yet",
         [](KAVOEngine& e, Done d) {
             e.gainSubscriberFileListByUserId("rc30002", "1", "2", "1", "", "", "1", "1", "10", listDone(d),
                                              ignored());
         },
         0},
        {"one channel's files",
         [](KAVOEngine& e, Done d) {
             e.gainSubscriberFileListBySubscriberCode("SUB01", "rc30001", "1", listDone(d), ignored());
         },
         6},
        {"videos",
         [](KAVOEngine& e, Done d) {
             e.gainStudentVideoListFromClassAndSubscriptionWithTimeStamp(
                 kCode, kSchool, kUser, "", "", "2", "1", "1", "10", kLater, listDone(d), ignored());
         },
         10},
        {"the last page of videos",
         [](KAVOEngine& e, Done d) {
             // Three rows on page 3 put the list at 23 videos, 10 + 10 + 3, and show that a
             // part-filled last page is answered as it is.
             e.gainStudentVideoListFromClassAndSubscriptionWithTimeStamp(
                 kCode, kSchool, kUser, "", "", "2", "1", "3", "10", kLater, listDone(d), ignored());
         },
         3},
        {"videos of one subject",
         [](KAVOEngine& e, Done d) {
             e.gainStudentVideoListFromClassAndSubscriptionWithStudentCode(
                 kCode, kSchool, kUser, "", "物理", "2", "1", "1", "10", listDone(d), ignored());
         },
         8},
        {"video files of the followed channels",
         [](KAVOEngine& e, Done d) {
             e.gainSubscriberFileListByUserId("rc30001", "2", "2", "1", "", "", "1", "1", "10", listDone(d),
                                              ignored());
         },
         2},
        {"tests",
         [](KAVOEngine& e, Done d) {
             e.gainExamListByStudentFromClassAndSubscriptionWithTimeStamp(
                 kSchool, kCode, kUser, "1", "10", "", "", "2", "1", kLater, listDone(d), ignored());
         },
         10},
        {"the tests' second page",
         [](KAVOEngine& e, Done d) {
             // The page and its size come right after the user in this call, ahead of the filters.
             // Page 1 gave 10 rows and this one gives 4, so there are 14 tests.
             e.gainExamListByStudentFromClassAndSubscriptionWithTimeStamp(
                 kSchool, kCode, kUser, "2", "10", "", "", "2", "1", kLater, listDone(d), ignored());
         },
         4},
        {"followed channels' tests",
         [](KAVOEngine& e, Done d) {
             e.gainSubscriberFileListByUserId("rc30001", "3", "2", "1", "", "", "1", "1", "10", listDone(d),
                                              ignored());
         },
         1},
        {"subjects",
         [](KAVOEngine& e, Done d) {
             e.gainSubjectByStudentWithUserid(kUser, kSchool, kCode, itemDone(d), ignored());
         },
         4},
        {"every class",
         [](KAVOEngine& e, Done d) {
             // Without a filter all four classes come back; the next case passes "0" as the filter
             // and keeps two of them.
             e.gainClassListFilterByStudentCode(kCode, std::nullopt, std::nullopt, itemDone(d), ignored());
         },
         4},
        {"classes in session",
         [](KAVOEngine& e, Done d) {
             e.gainClassListFilterByStudentCode(kCode, "0", std::nullopt, itemDone(d), ignored());
         },
         2},
        {"lessons",
         [](KAVOEngine& e, Done d) {
             e.gainStudentLessonEntityListWithSchoolID(kSchool, kCode, itemDone(d), ignored());
         },
         64},
    };
    expectListed(cases);
}

// Works on sets of class codes, so that each condition shows by what it removes. The autumn
// quarter gives C1703 at one campus and C1601 and C1602 at another; with no campus and a start
// hour of 18 only C1703 is left, so the hour must have dropped the other two.
TEST_F(DemoSchoolTest, TheCourseSearchAnswersEveryConditionTheAppSends) {
    struct Search {
        const char* name;
        const char* grade;
        const char* campus;
        const char* quarter;
        const char* period;
        const char* beginHour;
        // Compared whole, so an extra class fails the case just as a missing one does. An empty
        // set expects a successful answer without rows.
        std::set<std::string> codes;
    };
    // A period of "-1" sets no condition: the summer quarter at AP gives C1701 and C1702 with it,
    // and only C1702 with "2". An empty campus or start hour likewise leaves that condition out.
    const Search searches[] = {
        {"a campus that offers nothing", "初一", "BJ", "3", "-1", "", {}},
        {"a grade nothing is for", "初一", "AP", "3", "-1", "", {}},
        {"the autumn at one campus", "高一", "AP", "3", "-1", "", {"C1703"}},
        {"the autumn at another", "高一", "QSF", "3", "-1", "", {"C1601", "C1602"}},
        {"the summer holiday, any period", "高一", "AP", "2", "-1", "", {"C1701", "C1702"}},
        {"the summer holiday's second period", "高一", "AP", "2", "2", "", {"C1702"}},
        {"the autumn's evenings at any campus", "高一", "", "3", "-1", "18", {"C1703"}},
    };
    for (const Search& search : searches) {
        SCOPED_TRACE(search.name);
        auto answer = ask([&search](KAVOEngine& e, Done d) {
            e.getWTFClassListBySchoolId(kSchool, search.grade, search.campus, search.quarter, search.period,
                                        search.beginHour, "", "", "", "1", "10000", itemDone(d), ignored());
        });
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->resultCode, 1);
        std::set<std::string> codes;
        // Collecting into a set makes the order of the rows irrelevant.
        for (const Value& row : answer->payload.array()) codes.insert(row["ClassCode"].string());
        EXPECT_EQ(codes, search.codes);
    }
}

TEST_F(DemoSchoolTest, OffersNoUpdateOfTheVersionTheBundleCarries) {
    auto answer = ask([](KAVOEngine& e, Done d) {
        e.gainAppVersionWithAppCode("kavo_student", "1", itemDone(d), ignored());
    });

    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->payload[0]["status"].integer(), 1);
    // The expected build is read from the bundle rather than written here, so raising the bundle's
    // version without the school's makes this fail. Wrapping the text in a Value turns it into a
    // number for the comparison.
    EXPECT_EQ(answer->payload[0]["buildCode"].integer(),
              Value(Bundle::main().stringForInfoDictionaryKey("CFBundleVersion")).integer());
}

// After sign-in the app names the user by the chat id, "rc30002" for the account without a code.
TEST_F(DemoSchoolTest, BindsAndServesTheAvatarOfTheUserTheAppNames) {
    auto bound = ask([](KAVOEngine& e, Done d) {
        e.bindStudentCodeByStudentName("王小卡", kCode, "rc30002", "", itemDone(d), ignored());
    });
    ASSERT_TRUE(bound);
    EXPECT_EQ(bound->resultCode, 1);
    // The same code and account with another name. The pair of calls shows that the name is
    // checked against the code, and that an earlier success does not let a wrong name through.
    auto refused = ask([](KAVOEngine& e, Done d) {
        e.bindStudentCodeByStudentName("王小明", kCode, "rc30002", "", itemDone(d), ignored());
    });
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->resultCode, 1);

    // The eight bytes are the PNG signature and nothing more, which is all this upload needs to be
    // accepted. uploadImage returns its reply directly, so it does not go through ask.
    Value uploaded = engine.uploadImage("rc30002", std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(uploaded["status"].integer(), 1);
    // On success the reply's message is the picture's address, and looking up the portrait by the
    // same chat id has to give exactly that address back.
    std::string url = uploaded["message"].string();
    EXPECT_FALSE(url.empty());
    EXPECT_EQ(engine.getPortraitUrl("rc30002"), url);
}

// The cases run in table order against one school, so each cancelling call follows the call it
// undoes. Here a refusal is result code 0, and it still arrives as an answer: no answer at all
// fails the test.
TEST_F(DemoSchoolTest, AnswersWhatTheViewerSendsBackTakingTheClassReadLogOnlyForItsStudent) {
    struct ActionCase {
        const char* name;
        std::function<void(KAVOEngine&, Done)> call;
        int resultCode;
    };
    const ActionCase cases[] = {
        {"class read log",
         [](KAVOEngine& e, Done d) {
             e.addResourceReadStatusLogWithResid("501", kSchool, kCode, "C1601", "kavo", itemDone(d),
                                                 ignored());
         },
         1},
        {"class read log of an unknown student",
         [](KAVOEngine& e, Done d) {
             e.addResourceReadStatusLogWithResid("501", kSchool, "S0000000", "C1601", "kavo", itemDone(d),
                                                 ignored());
         },
         0},
        {"class video view",
         [](KAVOEngine& e, Done d) {
             e.addViewHistoryWithschoolId(kSchool, "1701", kCode, "kavo", "王小卡", itemDone(d), ignored());
         },
         1},
        {"class video view of a video the school does not have",
         [](KAVOEngine& e, Done d) {
             // Differs from the accepted case above only in the video id, and the next case only
             // in the student and the name, so each refusal has its own cause.
             e.addViewHistoryWithschoolId(kSchool, "CV701", kCode, "kavo", "王小卡", itemDone(d), ignored());
         },
         0},
        {"class video view of an unknown student",
         [](KAVOEngine& e, Done d) {
             e.addViewHistoryWithschoolId(kSchool, "1701", "S0000000", "kavo", "王小明", itemDone(d), ignored());
         },
         0},
        {"channel file view",
         [](KAVOEngine& e, Done d) {
             e.addSubScriberFileViewHistoryWithuserId(kUser, "1", "2601", itemDone(d), ignored());
         },
         1},
        {"favourite",
         [](KAVOEngine& e, Done d) {
             e.addFileStoreWithUserID(kUser, "C1601", "class", kSchool, "501", "1", itemDone(d), ignored());
         },
         1},
        {"favourite cancelled",
         [](KAVOEngine& e, Done d) {
             // Cancelling takes the item and its type before the user, while adding takes the user
             // first. The praise calls further down differ in the same way.
             e.deleteFileStoreWithID("501", "1", kUser, "class", itemDone(d), ignored());
         },
         1},
        {"praise",
         [](KAVOEngine& e, Done d) {
             e.addPraiseWithUserID(kUser, kSchool, "501", "1", "1", "class", "iOSAPP", itemDone(d),
                                   ignored());
         },
         1},
        {"praise cancelled",
         [](KAVOEngine& e, Done d) {
             e.deletePraiseWithID("501", "1", kUser, "class", itemDone(d), ignored());
         },
         1},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto answer = ask(c.call);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->resultCode, c.resultCode);
    }
}

TEST_F(DemoSchoolTest, SearchesChannelsByKeywordAndKeepsFollowingPerAccount) {
    // Capturing by reference is fine here because ask comes back with the answer before user and
    // keyword go out of scope.
    auto search = [this](const char* user, const std::string& keyword) {
        return ask([&](KAVOEngine& e, Done d) {
            e.gainSubscribtionListByFuzzyQueryWithUserID(user, "1", keyword, itemDone(d), ignored());
        });
    };
    // Reads one channel's follow mark out of a search reply. Code is compared exactly, so the
    // row's place in the list does not matter.
    auto followed = [](const EngineAnswer& answer, const char* code) {
        for (const Value& channel : answer.payload.array())
            if (channel["Code"].string() == code) return channel["HasSubscribed"].integer();
        // A channel missing from the reply gives -1, which fails an expected 0 as well as an
        // expected 1. The type is spelled out because both returns of the lambda must have the
        // same one.
        return int64_t{-1};
    };

    // An empty keyword matches every channel, so the reply also shows SUB03, which this account
    // does not follow yet.
    auto all = search("30002", "");
    ASSERT_TRUE(all);
    EXPECT_EQ(all->payload.count(), 3u);
    EXPECT_EQ(followed(*all, "SUB03"), 0);
    auto physics = search(kUser, "物理");
    ASSERT_TRUE(physics);
    ASSERT_EQ(physics->payload.count(), 1u);
    EXPECT_EQ(followed(*physics, "SUB01"), 1);

    // The last value before the callbacks is 0 to follow and 1 to stop following, the reverse of
    // HasSubscribed, where 1 means followed.
    auto follow = ask(
        [](KAVOEngine& e, Done d) { e.attentionWithUserID("30002", "SUB03", 0, itemDone(d), ignored()); });
    ASSERT_TRUE(follow);
    EXPECT_EQ(follow->resultCode, 1);
    EXPECT_EQ(followed(*search("30002", "数学"), "SUB03"), 1);
    // The other account searches for the same channel and must still see 0. With one mark shared
    // by all accounts, the follow just made would show up here.
    EXPECT_EQ(followed(*search(kUser, "数学"), "SUB03"), 0);

    auto unfollow =
        ask([](KAVOEngine& e, Done d) { e.attentionWithUserID(kUser, "SUB01", 1, itemDone(d), ignored()); });
    ASSERT_TRUE(unfollow);
    // This mark was 1 at the start of the test, so the 0 comes from the call just made.
    EXPECT_EQ(followed(*search(kUser, ""), "SUB01"), 0);
}

TEST_F(DemoSchoolTest, KeepsCommentsPerItemNewestFirstWithTheirAuthorsPortraits) {
    auto list = [this](const char* resourceId) {
        return ask([&](KAVOEngine& e, Done d) {
            e.gainCommentListWithSourceID(resourceId, "1", "class", "0", "1", "10", listDone(d), ignored());
        });
    };
    auto seeded = list("501");
    ASSERT_TRUE(seeded);
    ASSERT_EQ(seeded->payload.count(), 2u);
    EXPECT_EQ(seeded->payload[0]["UserName"].string(), "李老师");
    EXPECT_EQ(seeded->payload[0]["ReplyTo"].string(), "张小雨") << "the newer one answers the older";
    // Row 0 is the reply and row 1 the comment it answers. Newest first therefore puts a child
    // ahead of its parent, and code that reads the rows in order meets a ParentId before the row
    // it names.
    EXPECT_EQ(seeded->payload[0]["ParentId"], seeded->payload[1]["Id"]);
    EXPECT_EQ(seeded->payload[1]["UserName"].string(), "张小雨");
    EXPECT_TRUE(seeded->payload[1]["ReplyTo"].isNull());
    EXPECT_EQ(engine.getPortraitUrl(seeded->payload[1]["UserId"].string()), server.url("/images/30011.png"))
        << "the portrait her classmates see";

    // Item 503 starts without comments, so the single row found after the post can only be the one
    // posted.
    auto none = list("503");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->payload.count(), 0u);
    auto post = ask([](KAVOEngine& e, Done d) {
        e.addCommentWithUserID(kUser, kSchool, "0", "503", kCode, "王小卡", "1", "1", "class", "听不清",
                               itemDone(d), ignored());
    });
    ASSERT_TRUE(post);
    EXPECT_EQ(post->resultCode, 1);
    auto after = list("503");
    ASSERT_EQ(after->payload.count(), 1u);
    EXPECT_EQ(after->payload[0]["Comment"].string(), "听不清");
    EXPECT_EQ(after->payload[0]["UserName"].string(), "王小卡");
    EXPECT_EQ(list("501")->payload.count(), 2u) << "each item keeps its own";
}

namespace {

// Every text inside `value` that points at the school.
void collectAddresses(const Value& value, const std::string& school, std::set<std::string>& found) {
    // Walks arrays and dictionaries to any depth. Numbers, nulls and texts that start otherwise
    // are passed over, and a dictionary's keys are not looked at.
    if (value.isArray()) {
        for (const Value& item : value.array()) collectAddresses(item, school, found);
    } else if (value.isDictionary()) {
        for (const auto& [key, item] : value.dictionary()) collectAddresses(item, school, found);
    } else if (value.isString() && value.string().rfind(school, 0) == 0) {
        // The search from position 0 matches only at the very front, so an address in the middle
        // of a longer text is not collected. The set keeps one copy of an address that several
        // replies name.
        found.insert(value.string());
    }
}

// Turns a payload that is not an array, such as the null kept for a call without an answer, into
// no rows, so the loops over it simply do nothing.
std::vector<Value> listRows(const Value& list) {
    return list.isArray() ? list.array() : std::vector<Value>{};
}

}  // namespace

// Works in three stages: it gathers the replies of the list calls, derives file addresses and
// video ids from their rows, and at the end fetches each address once. Failures while gathering
// are mostly not fatal, so one broken list does not hide the others.
TEST_F(DemoSchoolTest, ServesEveryFileVideoAndPortraitItsListsNameAndNoTwoFilesShareAnId) {
    std::vector<Value> replies;
    // Makes a call, expects success and stores the payload for the address scan further down. It
    // returns a copy, since a reference into replies would dangle once a later push_back moves the
    // elements.
    auto keep = [&](const std::function<void(KAVOEngine&, Done)>& call) {
        auto answer = ask(call);
        EXPECT_TRUE(answer && answer->resultCode == 1);
        replies.push_back(answer ? answer->payload : Value());
        return replies.back();
    };
    // Large enough to bring each of these lists in one page; the counts above are 20 resources and
    // 23 videos.
    const char* kAll = "100";
    Value resources = keep([&](KAVOEngine& e, Done d) {
        e.gainStudentResourceListFromClassAndSubscriptionWithTimeStamp(
            kCode, kSchool, kUser, "1", "", "", "", "1", "1", kAll, kLater, listDone(d), ignored());
    });
    Value videos = keep([&](KAVOEngine& e, Done d) {
        e.gainStudentVideoListFromClassAndSubscriptionWithTimeStamp(
            kCode, kSchool, kUser, "", "", "2", "1", "1", kAll, kLater, listDone(d), ignored());
    });
    std::vector<Value> channelFiles;
    for (const char* fileType : {"1", "2", "3"}) {
        Value followed = keep([&](KAVOEngine& e, Done d) {
            e.gainSubscriberFileListByUserId("rc30001", fileType, "2", "1", "", "", "1", "1", kAll,
                                             listDone(d), ignored());
        });
        for (const Value& row : listRows(followed)) channelFiles.push_back(row);
    }
    // Rows may repeat those of the followed lists. That does no harm: ids and addresses go into
    // sets, and keptAs accepts the same file under the same name again.
    for (const char* channel : {"SUB01", "SUB02", "SUB03"}) {
        Value page = keep([&](KAVOEngine& e, Done d) {
            e.gainSubscriberFileListBySubscriberCode(channel, "rc30001", "1", listDone(d), ignored());
        });
        for (const Value& row : listRows(page)) channelFiles.push_back(row);
    }
    // This call takes the page size before the page, unlike the resource, video and channel calls.
    Value favourites = keep([&](KAVOEngine& e, Done d) {
        e.gainFileStoreListWithUserID(kUser, "", "", kAll, "1", listDone(d), ignored());
    });
    Value classes = keep([&](KAVOEngine& e, Done d) {
        e.gainClassListFilterByStudentCode(kCode, std::nullopt, std::nullopt, itemDone(d), ignored());
    });
    // The result is dropped on purpose: keep has stored the reply, and the address scan is all
    // that needs it.
    keep([&](KAVOEngine& e, Done d) {
        e.gainStudentLessonEntityListWithSchoolID(kSchool, kCode, itemDone(d), ignored());
    });
    std::vector<Value> materials;
    for (const Value& schoolClass : listRows(classes)) {
        std::string code = schoolClass["code"].string();
        SCOPED_TRACE(code);
        Value place = keep([&](KAVOEngine& e, Done d) { e.gainClassInfo(code, itemDone(d), ignored()); });
        EXPECT_EQ(place["printAddress"].string(), schoolClass["printAddress"].string())
            << "the map names the place";
        Value stuff = keep([&](KAVOEngine& e, Done d) {
            e.gainClassStuffListWithStudentCode(kCode, code, kUser, kSchool, "", "", "", "", "", "1", kAll,
                                                listDone(d), ignored());
        });
        for (const Value& row : listRows(stuff)) materials.push_back(row);
        // No field of these three replies is read by name. They are asked for so that the
        // addresses they carry join the scan.
        keep([&](KAVOEngine& e, Done d) { e.gainMyTeacherList(kCode, code, itemDone(d), ignored()); });
        keep([&](KAVOEngine& e, Done d) { e.gainMyClassmateList(kCode, code, itemDone(d), ignored()); });
        keep([&](KAVOEngine& e, Done d) { e.gainCurrentClassMember(code, kSchool, itemDone(d), ignored()); });
    }

    std::set<std::string> addresses;
    for (const Value& reply : replies) collectAddresses(reply, server.baseURL(), addresses);
    // Where the app itself puts a file's address together from the row's parts, and the videos the
    // player asks the video host for, by the id the video details give.
    std::set<std::string> videoIds;
    // A local copy is kept by id and extension, whichever list opened the file.
    std::map<std::string, std::string> copies;
    // Fails when two different files would share one local copy. If 501.pdf was first seen as A, a
    // second 501.pdf named A is fine and one named B is an error, while 501.docx is a key of its
    // own. Rows without an extension are left out.
    auto keptAs = [&copies](const std::string& id, const std::string& extension, const std::string& name) {
        if (extension.empty()) return;
        // emplace leaves an existing entry alone, so kept is the name seen first and fresh tells
        // whether the key was new.
        auto [kept, fresh] = copies.emplace(id + "." + extension, name);
        EXPECT_TRUE(fresh || kept->second == name)
            << id << "." << extension << ": " << kept->second << " and " << name;
    };
    for (const Value& row : listRows(resources))
        keptAs(row["ResourceId"].string(), row["ResourceExtension"].string(), row["ResourceName"].string());
    for (const Value& row : listRows(videos)) videoIds.insert(row["VideoId"].string());
    for (const Value& row : channelFiles) {
        // The meaning of FileId depends on FileType: for 2 it is a video id to look up, for 1 a
        // file to check under its name. Rows of other types, such as tests, add nothing here.
        if (row["FileType"].integer() == 2) videoIds.insert(row["FileId"].string());
        if (row["FileType"].integer() == 1)
            keptAs(row["FileId"].string(), row["ExtenName"].string(), row["FileName"].string());
    }
    for (const Value& row : materials) {
        if (row["FileType"].integer() == 2) videoIds.insert(row["FileId"].string());
        if (row["FileType"].integer() != 1) continue;
        keptAs(row["FileId"].string(), row["ExtenName"].string(), row["FileName"].string());
        addresses.insert(StudyFileAddresses::fileURL(row["FilePath"].string(), row["SystemName"].string(),
                                                     row["ExtenName"].string()));
    }
    // The same steps as for the class materials, but favourites call the fields ResourcePath and
    // FileExt where materials say FilePath and ExtenName.
    for (const Value& row : listRows(favourites)) {
        if (row["FileType"].integer() == 2) videoIds.insert(row["FileId"].string());
        if (row["FileType"].integer() != 1) continue;
        keptAs(row["FileId"].string(), row["FileExt"].string(), row["FileName"].string());
        addresses.insert(StudyFileAddresses::fileURL(row["ResourcePath"].string(), row["SystemName"].string(),
                                                     row["FileExt"].string()));
    }
    HttpSessionManager http;
    // The id in a list is not the one the player uses. The details turn it into a cc_id, and the
    // play information is asked for with that.
    for (const std::string& id : videoIds) {
        SCOPED_TRACE(id);
        auto details =
            ask([&](KAVOEngine& e, Done d) { e.gainVideoDetailInfoWithVideoID(id, itemDone(d), ignored()); });
        ASSERT_TRUE(details);
        std::string ccId = details->payload["data"]["cc_id"].string();
        auto play = parseJson(
            http.synchronousGET(server.url(std::string(SchoolServices::kPlayInfoPath) + "?videoid=" + ccId))
                .body);
        ASSERT_TRUE(play);
        // The text says that the video does not exist, so each listed video has to be known to the
        // host, even one that it does not let play.
        EXPECT_NE((*play)["statusinfo"].string(), "视频不存在");
        // Only status 0 yields an address to fetch. A video with another status counts as known
        // but adds nothing to the set.
        if ((*play)["status"].integer() == 0) addresses.insert((*play)["url"].string());
    }
    // The comments' authors, whose portraits the app looks up by id.
    struct CommentedSource {
        const char* id;
        const char* type;
        const char* attribute;
    };
    // The same two items the praise test uses: 701 is a class video, type 2, and 501 a class
    // resource, type 1.
    for (const CommentedSource& source :
         {CommentedSource{"701", "2", "class"}, CommentedSource{"501", "1", "class"}}) {
        // These replies come after the scan of the stored ones, so from here only the portraits
        // looked up below are added to the addresses.
        Value comments = keep([&](KAVOEngine& e, Done d) {
            e.gainCommentListWithSourceID(source.id, source.type, source.attribute, "0", "1", "10",
                                          listDone(d), ignored());
        });
        for (const Value& row : listRows(comments)) {
            auto portrait = engine.getPortraitUrl(row["UserId"].string());
            EXPECT_TRUE(portrait) << row["UserId"].string();
            if (portrait) addresses.insert(*portrait);
        }
    }

    // Keeps the loop below from passing on a nearly empty set, as it would if the rows' field
    // names changed and the texts read came out empty.
    EXPECT_GT(addresses.size(), 40u);
    for (const std::string& address : addresses) {
        HttpResponse answer = http.synchronousGET(address);
        EXPECT_EQ(answer.status, 200) << address;
        EXPECT_FALSE(answer.body.empty()) << address;
    }
}

// Takes the count before, after praising and after withdrawing, each time from a newly asked list.
// The three items cover a class resource, a class video and a channel file.
TEST_F(DemoSchoolTest, KeepsPraiseSoThatTheListShowsItAfterARefresh) {
    // The item, the type and attribute under which it is praised, and the list that shows it.
    // idKey is needed because each list names its id field differently.
    struct PraiseCase {
        const char* item;
        const char* sourceType;
        const char* attribute;
        std::function<void(KAVOEngine&, Done)> list;
        const char* idKey;
    };
    const PraiseCase cases[] = {
        {"501", "1", "class",
         [](KAVOEngine& e, Done d) {
             e.gainStudentResourceListFromClassAndSubscriptionWithTimeStamp(
                 kCode, kSchool, kUser, "1", "", "", "", "1", "1", "100", kLater, listDone(d), ignored());
         },
         "ResourceId"},
        {"701", "2", "class",
         [](KAVOEngine& e, Done d) {
             e.gainStudentVideoListFromClassAndSubscriptionWithTimeStamp(
                 kCode, kSchool, kUser, "", "", "2", "1", "1", "100", kLater, listDone(d), ignored());
         },
         "VideoId"},
        {"608", "1", "subscription",
         [](KAVOEngine& e, Done d) {
             e.gainSubscriberFileListBySubscriberCode("SUB01", "rc30001", "1", listDone(d), ignored());
         },
         "FileId"},
    };
    for (const PraiseCase& c : cases) {
        SCOPED_TRACE(c.item);
        // Asks for the list again on every call, so it sees the school's present state and not an
        // earlier reply. It returns a null Value when the item is not listed.
        auto rowOf = [&]() {
            auto answer = ask(c.list);
            for (const Value& row : answer ? answer->payload.array() : Value::Array{})
                if (row[c.idKey].string() == c.item) return row;
            return Value();
        };
        // The later counts are compared with this one, so an item may start with any number of
        // praises; only the mark of this user has to start at 0.
        int64_t before = rowOf()["PraisedCount"].integer();
        EXPECT_EQ(rowOf()["HasPraised"].integer(), 0);

        auto praised = ask([&](KAVOEngine& e, Done d) {
            e.addPraiseWithUserID(kUser, kSchool, c.item, "1", c.sourceType, c.attribute, "", itemDone(d),
                                  ignored());
        });
        ASSERT_TRUE(praised && praised->resultCode == 1);
        // Kept in a variable so that the count and the mark are read from the same reply.
        Value refreshed = rowOf();
        EXPECT_EQ(refreshed["PraisedCount"].integer(), before + 1);
        EXPECT_EQ(refreshed["HasPraised"].integer(), 1);

        auto withdrawn = ask([&](KAVOEngine& e, Done d) {
            e.deletePraiseWithID(c.item, c.sourceType, kUser, c.attribute, itemDone(d), ignored());
        });
        ASSERT_TRUE(withdrawn && withdrawn->resultCode == 1);
        EXPECT_EQ(rowOf()["PraisedCount"].integer(), before);
        EXPECT_EQ(rowOf()["HasPraised"].integer(), 0);
    }
}

namespace {

std::string uploadHeaders(size_t length) {
    // Builds the head only. The length is whatever the caller declares and is not tied to what
    // follows: one test below declares 1000 bytes and sends a single one.
    return "POST /chat/upload HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: multipart/form-data; "
           "boundary=b\r\n"
           "Content-Length: " +
           std::to_string(length) + "\r\n\r\n";
}

}  // namespace

// Covers two limits in turn: the relay's own on a picture, reached once the whole form is in, and
// the server's on any request, which has to act while the bytes still arrive.
TEST_F(DemoSchoolTest, KeepsNoRefusedUploadAndReadsNoBodyPastItsLimit) {
    // A picture past the relay's 8 MiB, whole: the relay refuses it after the server took it.
    std::string picture(9 * 1024 * 1024, 'x');
    // The form carries a token, so the refusal is about size: a form without one is turned down
    // with 403, as a later test shows.
    std::string form =
        "--b\r\nContent-Disposition: form-data; name=\"token\"\r\n\r\ndemo-token-30001\r\n"
        "--b\r\nContent-Disposition: form-data; name=\"picture\"; filename=\"p.png\"\r\n"
        "Content-Type: image/png\r\n\r\n" +
        picture + "\r\n--b--\r\n";
    HttpResponse refused = HttpSessionManager().synchronousPOST(server.url("/chat/upload"), form,
                                                                "multipart/form-data; boundary=b");
    EXPECT_EQ(refused.status, 413);
    // Adds up the content of every part still on record. The sum may be more than zero, since
    // small parts such as the token can stay, but it must be below the 9 MiB of the picture.
    size_t kept = 0;
    for (const RecordedRequest& request : server.requests()) {
        for (const RecordedPart& part : request.parts) kept += part.content.size();
    }
    EXPECT_LT(kept, picture.size()) << "the refused picture is not kept";

    // A body past the server's own limit is refused as it arrives, however it is framed: the
    // chunked one is never ended; so is a head past its own.
    std::string chunks;
    // Chunk sizes are written in hexadecimal, and 100000 is 1,048,576 bytes, exactly this string's
    // length. Change one and the other must follow, or the framing breaks.
    const std::string chunk(1024 * 1024, 'x');
    while (chunks.size() <= FakeSchoolServer::kLargestBody) chunks += "100000\r\n" + chunk + "\r\n";
    const std::string tooLarge = "HTTP/1.1 413 Payload Too Large";
    struct Framing {
        const char* name;
        std::string head;
        std::string body;
        std::string status;
    };
    // The declared body is one byte over the limit, the smallest that must be refused. In the last
    // case the filler alone is as long as the largest head, so with the request line before it the
    // head is past the limit.
    const Framing framings[] = {
        {"declared", uploadHeaders(FakeSchoolServer::kLargestBody + 1),
         std::string(FakeSchoolServer::kLargestBody + 1, 'x'), tooLarge},
        {"chunked",
         "POST /chat/upload HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: multipart/form-data; boundary=b\r\n"
         "Transfer-Encoding: chunked\r\n\r\n",
         chunks, tooLarge},
        {"a head never ended",
         "POST /chat/upload HTTP/1.1\r\nX-Long: " + std::string(FakeSchoolServer::kLargestHead, 'x'), "",
         "HTTP/1.1 431 Request Header Fields Too Large"},
    };
    for (const Framing& framing : framings) {
        SCOPED_TRACE(framing.name);
        // These requests break off or never end, which takes a plain connection and bytes written
        // by hand. Each framing gets a new client, so one refusal cannot affect the next.
        RawClient client(server.port());
        ASSERT_TRUE(client.send(framing.head + framing.body));
        EXPECT_EQ(client.statusLine(std::chrono::seconds(10)), framing.status);
        // Read after the status line has arrived, so the server must have let go of the refused
        // bytes by the time it answers.
        EXPECT_LT(server.heldBytes(), FakeSchoolServer::kOwnBytes) << "none of it is held";
    }
}

TEST_F(DemoSchoolTest, AnswersEveryLargeUploadWhenMoreArriveAtOnceThanItHoldsInAll) {
    // One MiB below the limit, so no upload is refused for its own size and only their sum is too
    // much.
    const size_t body = FakeSchoolServer::kLargestBody - 1024 * 1024;
    // Rounding down and adding one gives the smallest count whose bodies together exceed the
    // shared amount. If that were 64 MiB with bodies of 15 MiB, 64 / 15 + 1 = 5 uploads would make
    // 75 MiB.
    const size_t count = FakeSchoolServer::kSharedBytes / body + 1;
    const std::string upload = uploadHeaders(body) + std::string(body, 'x');
    std::vector<std::unique_ptr<RawClient>> clients;
    std::vector<std::thread> senders;
    for (size_t i = 0; i < count; ++i) {
        clients.push_back(std::make_unique<RawClient>(server.port()));
        // Each upload is sent from its own thread, because a send can block while the server is
        // not reading. The thread gets the plain pointer by value: the vector may move its
        // unique_ptrs as it grows, but the client stays where it is.
        senders.emplace_back([client = clients.back().get(), &upload] { client->send(upload); });
    }
    // The answers are read while the senders may still be writing. The check inside does not stop
    // the test, as returning with unjoined threads would end the whole program.
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        // Each is a form without a token, which the relay turns down once it is whole.
        EXPECT_EQ(clients[i]->statusLine(std::chrono::seconds(60)), "HTTP/1.1 403 Forbidden");
    }
    // The threads use upload and the clients, so they have to finish before either is destroyed.
    for (std::thread& sender : senders) sender.join();
}

TEST_F(DemoSchoolTest, AnswersOthersWhileUploadsDripIn) {
    // More uploads than the school has workers, each a byte into its body.
    std::vector<std::unique_ptr<RawClient>> dripping;
    // Each upload declares 1000 bytes and sends one, so none can be complete. There are 8 more
    // than the workers, so a server that gave each upload a worker would have none left for the
    // calls below.
    for (size_t i = 0; i < FakeSchoolServer::kMostWorkers + 8; ++i) {
        dripping.push_back(std::make_unique<RawClient>(server.port()));
        ASSERT_TRUE(dripping.back()->send(uploadHeaders(1000) + "-"));
    }
    auto version = ask([](KAVOEngine& e, Done d) {
        e.gainAppVersionWithAppCode("kavo_student", "1", itemDone(d), ignored());
    });
    ASSERT_TRUE(version);
    EXPECT_EQ(version->resultCode, 1);
    // A second check by another route: the version call is a small request, while this one is
    // itself an upload and has to get past the ones that are stuck.
    Value portrait = engine.uploadImage("rc30001", std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(portrait["status"].integer(), 1) << "an upload that comes whole is answered";
    size_t schoolThreads = 0;
    // On Linux this directory has an entry for each thread of the process, and comm holds the
    // thread's name. The kernel cuts that name to 15 characters, so the worker name must be no
    // longer to match here.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        // A thread that ends during the walk leaves the name empty and is not counted.
        std::getline(std::ifstream(task.path() / "comm"), name);
        schoolThreads += name == FakeSchoolServer::kWorkerThreadName ? 1 : 0;
    }
    // The ceiling is fixed, while the number of dripping uploads grows with the worker limit.
    EXPECT_LT(schoolThreads, 8u) << "the dripping uploads hold no worker";
    for (const auto& upload : dripping)
        EXPECT_TRUE(upload->stillWaiting()) << "answered while the uploads still drip";
}

TEST_F(DemoSchoolTest, AnswersAPageFarPastTheLastWithNoRows) {
    // Page 2^62 of four: a page's first row past what 64 bits hold.
    const char* const far = "4611686018427387904";
    // With four rows a page, the first row of page 2^62 is (2^62 - 1) * 4 = 2^64 - 4, which reads
    // as -4 when cut to a signed 64-bit number. Each list has to notice this and give no rows.
    const CallCase cases[] = {
        {"favourites",
         [far](KAVOEngine& e, Done d) {
             e.gainFileStoreListWithUserID(kUser, "", "", "4", far, listDone(d), ignored());
         },
         0},
        {"comments",
         [far](KAVOEngine& e, Done d) {
             // The page comes before its size here, the other way round from the favourites above.
             e.gainCommentListWithSourceID("501", "1", "class", "0", far, "4", listDone(d), ignored());
         },
         0},
        {"resources",
         [far](KAVOEngine& e, Done d) {
             e.gainStudentResourceListFromClassAndSubscriptionWithTimeStamp(
                 kCode, kSchool, kUser, "1", "", "", "", "1", far, "4", kLater, listDone(d), ignored());
         },
         0},
        {"class materials, the page and its size the largest 64 bits hold",
         [](KAVOEngine& e, Done d) {
             const char* largest = "9223372036854775807";
             // The page and the size are the same number, 2^63 - 1, so that even adding one to the
             // other overflows, not only multiplying them.
             e.gainClassStuffListWithStudentCode(kCode, "C1601", kUser, kSchool, "", "", "", "", "", largest,
                                                 largest, listDone(d), ignored());
         },
         0},
    };
    // An error reply would not do: each case must answer with result code 1 and an empty array,
    // just as an ordinary page past the end does.
    expectListed(cases);
}
