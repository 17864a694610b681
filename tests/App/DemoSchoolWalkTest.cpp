/*
 * Walks the demo school's lists through the app's engine as the bound student and checks that they
 * tell one story: names, counts, dates, files, people, favourites, cart and orders. Tests ask the
 * engine through the base fixture's ask(), mostly by way of payloadAsked() and rowsAsked(), and
 * compare rows from one list with rows of the same id or code from another. A Walked or Shown
 * value carries a list as a callable, so that one loop can ask many lists or ask the same list
 * again after a change. Tests that change something (praise, read, keep, hand in, enrol) make the
 * change through the engine or the cart page first and then ask the lists afresh. Chat notices and
 * recommendations come over HTTP from the relay, and the enrolment pages are read as text from a
 * web view.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "App/DemoSchoolAsking.h"
#include "Models/Chat/CommentMessage.h"
#include "Models/Chat/ContinuedClassReminderMessage.h"
#include "Models/EnrolmentSite.h"
#include "Models/StudyFileAddresses.h"
#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/TimeZone.h"
#include "Platform/Http/HttpSessionManager.h"
#include "Platform/UIKit/UIWebView.h"

using namespace std::chrono_literals;

namespace {

// A list the app asks for, and how its rows name their items: by `idKey` and `nameKey`, counted
// under the source type `sourceType` (the row's own "FileType" when empty; nothing is counted
// when null) with the praise under `praiseKey`.
struct Walked {
    // Used in failure traces and also as a key: listsOpenedFrom(), the materials test and the
    // teacher pages test look lists up by this text, so a changed name changes what they find.
    std::string name;
    std::function<void(KAVOEngine&, Done)> call;
    const char* idKey = nullptr;
    const char* nameKey = nullptr;
    const char* sourceType = nullptr;
    // Favourites spell this key differently and set it themselves. Lists that leave `sourceType`
    // null never read it.
    const char* praiseKey = "PraisedCount";
};

// The keys by which rows of any list name a class, a teacher or a channel by its code.
const char* const kCodeKeys[][2] = {
    {"ClassCode", "ClassName"}, {"ClassCode", "className"}, {"code", "name"}, {"SubscribCode", "Name"},
    {"SubscriberCode", "SubscribedName"}};

// Passed as the page size where a test means to compare a list whole. A list that outgrew it would
// be compared with its tail missing, so raise it before adding that much demo data.
const char* const kEverything = "100";

// Anything that is not an array, such as the null Value of a failed ask, gives no rows. Loops over
// the result then run zero times and check nothing, which is why tests assert separately that the
// lists they depend on are not empty.
std::vector<Value> rowsOf(const Value& list) {
    return list.isArray() ? list.array() : std::vector<Value>{};
}

// The row of `rows` whose `idKey` is `id`.
std::optional<Value> rowNamed(const std::vector<Value>& rows, const char* idKey, const std::string& id) {
    // The first match wins, so a repeated id further down the list goes unnoticed here.
    for (const Value& row : rows) {
        if (row[idKey].string() == id) return row;
    }
    return std::nullopt;
}

// What one code or id names, and where that was first seen.
struct Named {
    // The text compared for equality. Callers may put more than a name in it, such as comment and
    // praise counts, and then all of that has to agree between lists.
    std::string what;
    std::string where;
};

// Notes that `id` names `what` in `list`; a second, different thing under the same id fails.
void expectOneThing(std::map<std::string, Named>& seen, const std::string& id, const std::string& what,
                    const std::string& list) {
    // A blank code names nobody. Without this, all rows with a blank code would collide under the
    // one key "".
    if (id.empty()) return;
    // emplace leaves an existing entry alone, so `first` is the earliest sighting and `fresh`
    // tells whether this is it. If a code is seen as "A" in one list and as "B" in a later one,
    // the check fails and names both lists, and later sightings are still held against "A".
    auto [first, fresh] = seen.emplace(id, Named{what, list});
    EXPECT_TRUE(fresh || first->second.what == what)
        << id << " is " << first->second.what << " in " << first->second.where << " but " << what << " in "
        << list;
}

// Where the row's file opens: its own address, or the one the app puts together from its parts.
std::string fileAddress(const Value& row) {
    // A ready address wins over one built from parts, and "ResourceUrl" wins over "FileUrl" where
    // a row has both.
    for (const char* key : {"ResourceUrl", "FileUrl"}) {
        if (!row[key].string().empty()) return row[key].string();
    }
    // The lists spell the folder and the extension in two ways each. An empty value counts as
    // missing and falls through to the other spelling.
    std::string path = row["FilePath"].string().empty() ? row["ResourcePath"].string() : row["FilePath"].string();
    std::string extension = row["ExtenName"].string().empty() ? row["FileExt"].string() : row["ExtenName"].string();
    // Without a folder or a stored name there is nothing to build, and the row gives an empty
    // address. Two rows that both lack a file therefore compare as equal.
    if (path.empty() || row["SystemName"].string().empty()) return {};
    return StudyFileAddresses::fileURL(path, row["SystemName"].string(), extension);
}

// When an item was published, as its own list dates it.
std::string publishedOn(const Value& item) {
    // The presence of the key decides, not its content: a row with an empty "ShareTime" is dated
    // by that empty text and does not fall back to "CreateTime".
    return item.contains("ShareTime") ? item["ShareTime"].string() : item["CreateTime"].string();
}

std::string extensionOf(const Value& row) {
    // Tried in this order, and the first that is not empty is taken, as rows of different lists
    // keep the extension under different keys.
    for (const char* key : {"ResourceExtension", "ExtenName", "FileExt"}) {
        if (!row[key].string().empty()) return row[key].string();
    }
    return {};
}

// What a list shows of each person in it, "code name", sorted, so that two lists compare as sets.
std::vector<std::string> peopleIn(const std::vector<Value>& rows) {
    std::vector<std::string> people;
    // Repeats are kept, so a person listed twice in one list and once in the other makes the two
    // differ.
    for (const Value& row : rows) people.push_back(row["code"].string() + " " + row["name"].string());
    std::sort(people.begin(), people.end());
    return people;
}

// The first `count` people of `rows` ("code name"), in order.
std::vector<std::string> firstPeople(const std::vector<Value>& rows, size_t count = SIZE_MAX) {
    std::vector<std::string> people;
    // The default count never cuts the list, so one call gives either the head of it or all of it.
    // The order stays as asked, unlike in peopleIn(), because paging tests depend on it.
    for (size_t i = 0; i < rows.size() && i < count; ++i)
        people.push_back(rows[i]["code"].string() + " " + rows[i]["name"].string());
    return people;
}

// How many people a class's summary shows of its teachers and of its classmates.
constexpr size_t kSummaryPeople = 5;

// What every list that offers a class for enrolment shows of it (its card, the cart page), under
// the enrolment lists' keys, with a teacher's recommendation's keys beside them.
const char* const kOfferKeys[][2] = {{"ClassName", "className"},       {"Fee", "fee"},
                                     {"TeacherNames", "teacherNames"}, {"PrintTime", "printTime"},
                                     {"PrintAddress", "printAddress"}, {"BeginDate", "beginDate"},
                                     {"EndDate", "endDate"},           {"Hot", "hot"},
                                     {"MemberCount", "memberCount"},   {"NormalCount", "normalCount"},
                                     {"ClassStatus", "classStatus"}};

// Puts all the offer keys in one text, so that expectOneThing() can hold two lists to the same
// fee, dates, counts and status in one comparison. A failure prints both texts, which show the key
// that differs.
std::string offerShown(const Value& row) {
    std::string shown;
    for (const auto& keys : kOfferKeys) shown += std::string(keys[0]) + " " + row[keys[0]].string() + "; ";
    return shown;
}

// A recommended class under the enrolment lists' keys.
Value asOffer(const Value& recommended) {
    // The code is copied by hand because kOfferKeys leaves it out: there it would be compared
    // under itself as the key.
    Value offer = Value::Dictionary{{"ClassCode", recommended["classCode"]}};
    for (const auto& [key, recommendedKey] : kOfferKeys) offer.set(key, recommended[recommendedKey]);
    return offer;
}

// A class as the cart page and the orders name and price it.
std::string cartLine(const Value& offer) {
    // This has to match the pages' text to the character, since the cart and orders tests count
    // pieces of text equal to it rather than search within them.
    return offer["ClassCode"].string() + " " + offer["ClassName"].string() + " ¥" + offer["Fee"].string();
}

// The favourite's keys and its item's, for what both show.
const char* const kFavouriteKeys[][2] = {
    {"FileName", "FileName"},        {"FileType", "FileType"},
    {"FileExt", "ExtenName"},        {"ClassCode", "ClassCode"},
    {"ClassName", "className"},      {"SubscriberCode", "SubscribCode"},
    {"SubscribedName", "Name"},      {"SubscribedFileId", "SubScriberFileId"},
    {"KeyColor", "KeyColor"},        {"KeyWord", "KeyWord"},
    {"EndDate", "EndDate"},          {"IsView", "IsView"},
    {"ViewCount", "ViewCount"},      {"StoredCount", "StoredCount"},
    {"HasStored", "HasStored"},      {"CommentedCount", "CommentedCount"},
    {"PraiseCount", "PraisedCount"}, {"HasPraised", "HasPraised"}};

// Counts the loads of a web view that have ended, either way.
struct PageLoads : UIWebViewDelegate {
    // Failures count too, so that pageText() stops waiting as soon as a load fails instead of
    // sitting out its whole time limit.
    int ended = 0;
    void webViewDidFinishLoad(UIWebView&) override { ++ended; }
    void webViewDidFailLoadWithError(UIWebView&, const std::string&) override { ++ended; }
};

// Adds the lists and the look-ups that the tests share. The helpers that ask return what they got
// and record failures as they go, so a test goes on after a bad answer unless it asserts on the
// result itself.
class DemoSchoolWalkTest : public DemoSchoolAsking {
protected:
    // The study lists, the channels' files and the favourites, whole.
    std::vector<Walked> studyLists() const {
        // The names "resources", "videos", "tests", "classes" and "teachers" are looked up
        // elsewhere in this fixture and its tests. Entries without an `idKey` take part in the
        // check of codes only.
        std::vector<Walked> lists{
            {"resources",
             [](KAVOEngine& e, Done d) {
                 e.gainStudentResourceListFromClassAndSubscriptionWithTimeStamp(
                     kCode, kSchool, kUser, "1", "", "", "", "1", "1", kEverything, kLater, listDone(d), ignored());
             },
             "ResourceId", "ResourceName", "1"},
            {"videos",
             [](KAVOEngine& e, Done d) {
                 e.gainStudentVideoListFromClassAndSubscriptionWithTimeStamp(
                     kCode, kSchool, kUser, "", "", "2", "1", "1", kEverything, kLater, listDone(d), ignored());
             },
             "VideoId", "VideoName", "2"},
            {"tests",
             [](KAVOEngine& e, Done d) {
                 e.gainExamListByStudentFromClassAndSubscriptionWithTimeStamp(
                     kSchool, kCode, kUser, "1", kEverything, "", "", "2", "1", kLater, listDone(d), ignored());
             },
             "ExamId", "ExamName", "3"},
            {"favourites",
             [](KAVOEngine& e, Done d) {
                 // kEverything stands before the "1" here, while the three lists above pass it
                 // after. The entry's empty source type makes the walk take each row's own
                 // "FileType", since favourites mix kinds.
                 e.gainFileStoreListWithUserID(kUser, "", "", kEverything, "1", listDone(d), ignored());
             },
             "FileId", "FileName", "", "PraiseCount"},
            {"teachers",
             [](KAVOEngine& e, Done d) { e.gainMyTeacherList(kCode, "", itemDone(d), ignored()); }},
            {"classes",
             [](KAVOEngine& e, Done d) {
                 e.gainClassListFilterByStudentCode(kCode, std::nullopt, std::nullopt, itemDone(d), ignored());
             }},
        };
        // The three kinds of file: 1 for resources, 2 for videos and 3 for tests, as the study
        // lists above are counted. The lambda copies the pointer to a string literal, which
        // outlives the loop.
        for (const char* fileType : {"1", "2", "3"}) {
            lists.push_back({std::string("followed channels' files of type ") + fileType,
                             [fileType](KAVOEngine& e, Done d) {
                                 e.gainSubscriberFileListByUserId("rc30001", fileType, "2", "1", "", "", "1", "1",
                                                                  kEverything, listDone(d), ignored());
                             },
                             "FileId", "FileName", ""});
        }
        for (const char* channel : {"SUB01", "SUB02", "SUB03"}) {
            lists.push_back({std::string("the page of ") + channel,
                             [channel](KAVOEngine& e, Done d) {
                                 e.gainSubscriberFileListBySubscriberCode(channel, "rc30001", "1", listDone(d),
                                                                          ignored());
                             },
                             "FileId", "FileName", ""});
        }
        // Enrolment rows carry no item id, so these lists add class codes and names to be checked
        // against the ones the student's own lists show.
        for (Walked& catalogue : catalogueLists()) lists.push_back(catalogue);
        return lists;
    }

    // The catalogue by quarter.
    static std::vector<Walked> catalogueLists() {
        std::vector<Walked> lists;
        for (const char* quarter : {"2", "3"}) {
            lists.push_back({std::string("the catalogue of quarter ") + quarter, [quarter](KAVOEngine& e, Done d) {
                                 e.getWTFClassListBySchoolId(kSchool, "", "", quarter, "", "", "", "", "", "1",
                                                             kEverything, itemDone(d), ignored());
                             }});
        }
        return lists;
    }

    // The classes of a teacher on each of the teacher page's tabs and the cart picker's, which
    // spell their keys apart.
    static std::vector<Walked> teacherClassLists(const Value& teacher) {
        // Gives four lists for a teacher: the page and the picker, under way ("0") and not started
        // ("2"). Finished classes ("1") are not asked for. The name ends in the status because a
        // later test picks its pages by that ending.
        std::vector<Walked> lists;
        // Copied into the lambdas, as they run after the row they came from may be gone.
        std::string code = teacher["code"].string();
        for (const char* status : {"0", "2"}) {
            lists.push_back({teacher["name"].string() + "'s page, status " + status,
                             [code, status](KAVOEngine& e, Done d) {
                                 e.gainClassListFilterByTeacherCode(code, status, kSchool, itemDone(d),
                                                                    ignored());
                             }});
            lists.push_back({teacher["name"].string() + "'s classes to pick, status " + status,
                             [code, status](KAVOEngine& e, Done d) {
                                 e.gainClassListOfTeacher(kSchool, code, "", status, "1", "10000", "desc",
                                                          itemDone(d), ignored());
                             }});
        }
        return lists;
    }

    // What opens from a class: its materials; and from a teacher: the teacher's classes.
    std::vector<Walked> listsOpenedFrom(const std::string& list, const Value& row) const {
        // Goes by the list's name, and the lists it returns have names that match neither case.
        // That is what ends the walk: it goes one level down from a class or a teacher and no
        // further.
        std::vector<Walked> opened;
        if (list == "classes") {
            std::string code = row["code"].string();
            opened.push_back({"the materials of " + code,
                              [code](KAVOEngine& e, Done d) {
                                  e.gainClassStuffListWithStudentCode(kCode, code, kUser, kSchool, "", "", "", "", "",
                                                                      "1", kEverything, listDone(d), ignored());
                              },
                              "FileId", "FileName", ""});
        }
        if (list == "teachers") {
            for (Walked& classes : teacherClassLists(row)) opened.push_back(classes);
        }
        return opened;
    }

    // Takes the answer's own count and not the number of rows, because the ask brings at most a
    // page of ten. Without an answer it gives -1, which no list's "CommentedCount" should equal,
    // so the comparison fails visibly.
    int commentsOn(const std::string& sourceType, const std::string& sourceId) {
        auto answer = ask([&](KAVOEngine& e, Done d) {
            e.gainCommentListWithSourceID(sourceId, sourceType, "class", "0", "1", "10", listDone(d), ignored());
        });
        return answer ? answer->count : -1;
    }

    Value payloadAsked(const std::function<void(KAVOEngine&, Done)>& call) {
        auto answer = ask(call);
        // EXPECT and not ASSERT, as gtest's fatal checks can only stand in functions that return
        // void. After a failure the caller gets a null Value and carries on.
        EXPECT_TRUE(answer && answer->resultCode == 1);
        return answer ? answer->payload : Value();
    }

    // An answer that is not a list gives no rows and no failure here. Only a missing answer or a
    // result code other than 1 is reported.
    std::vector<Value> rowsAsked(const std::function<void(KAVOEngine&, Done)>& call) {
        return rowsOf(payloadAsked(call));
    }

    // These rows use "code", "name", "beginDate" and the like, unlike the enrolment lists with
    // their "ClassCode" and "ClassName".
    std::vector<Value> studentClasses() {
        return rowsAsked([](KAVOEngine& e, Done d) {
            e.gainClassListFilterByStudentCode(kCode, std::nullopt, std::nullopt, itemDone(d), ignored());
        });
    }

    // Brings resources, videos and tests together, told apart by "FileType" and named by "FileId"
    // whatever their kind.
    std::vector<Value> materialsOf(const std::string& classCode) {
        return rowsAsked([classCode](KAVOEngine& e, Done d) {
            e.gainClassStuffListWithStudentCode(kCode, classCode, kUser, kSchool, "", "", "", "", "", "1",
                                                kEverything, listDone(d), ignored());
        });
    }

    std::vector<Value> favouritesOf(const std::string& userId) {
        return rowsAsked([userId](KAVOEngine& e, Done d) {
            e.gainFileStoreListWithUserID(userId, "", "", kEverything, "1", listDone(d), ignored());
        });
    }

    // The item a favourite names, as the list of its class or its channel shows it.
    std::optional<Value> itemOf(const Value& favourite) {
        // "Attribute" tells who published the item, and with that both which code names the owner
        // and which list to ask.
        bool ofClass = favourite["Attribute"].string() == "class";
        std::string owner = ofClass ? favourite["ClassCode"].string() : favourite["SubscriberCode"].string();
        std::vector<Value> items = ofClass ? materialsOf(owner) : rowsAsked([owner](KAVOEngine& e, Done d) {
            e.gainSubscriberFileListBySubscriberCode(owner, "rc30001", "1", listDone(d), ignored());
        });
        std::optional<Value> item = rowNamed(items, "FileId", favourite["FileId"].string());
        // The failure is recorded here, so a caller may simply skip a missing item without hiding
        // it.
        if (!item) ADD_FAILURE() << "no item of " << owner << " has the id " << favourite["FileId"].string();
        return item;
    }

    // What the chat relay hands the bound student, asked as her chat client asks once her study
    // tab has asked for its statistics.
    std::vector<Value> relayMessages() {
        SchoolStudent student = DemoSchool::boundStudent(server);
        // This ask comes first because the relay has messages to hand out only after it. Its
        // answer is not needed and is dropped.
        ask([chatId = student.chatId()](KAVOEngine& e, Done d) {
            e.gainLatestResourceVideoExamStatistics(kSchool, kCode, chatId, kSince, kSince, kSince, kSince,
                                                    kSince, kSince, itemDone(d), ignored());
        });
        HttpSessionManager http;
        std::string body = "token=" + student.chatToken() + "&after=0";
        // The relay hands out from the second ask after the study tab's.
        for (int asked = 0; asked < 3; ++asked) {
            HttpResponse reply =
                http.synchronousPOST(server.url("/chat/messages"), body, "application/x-www-form-urlencoded");
            // A body that is not JSON becomes an empty Value, counts as no messages and leads to
            // another ask. A relay that never answers properly ends in an empty result, which the
            // tests have to check for.
            Value messages = parseJson(reply.body).value_or(Value())["messages"];
            if (messages.count() > 0) return messages.array();
        }
        return {};
    }

    // What the comment notices among relayMessages() say: the comment's author, text and item.
    std::vector<Value> commentNotices() {
        std::vector<Value> notices;
        for (const Value& message : relayMessages()) {
            if (message["objectName"].string() != CommentMessage::getObjectName()) continue;
            CommentMessage notice;
            // The JSON is nested: the relay's "content" is decoded into the message, and the
            // message's own content is again JSON text holding the author, the comment and the
            // item.
            notice.decode(message["content"].string());
            // Content that does not parse is kept as a null Value instead of being dropped, so the
            // checks on its fields fail rather than pass over it.
            notices.push_back(parseJson(notice.content.value_or("")).value_or(Value()));
        }
        return notices;
    }

    // Every list from which a class is picked for the cart (the catalogue, a teacher's classes, a
    // teacher's recommendation, a code typed or scanned) or that a teacher's page shows, its rows
    // under the enrolment lists' keys.
    std::vector<std::pair<std::string, std::vector<Value>>> offerLists() {
        // The order of the steps matters: the last list looks up the codes gathered from all the
        // lists before it.
        std::vector<Walked> walked = catalogueLists();
        std::vector<Value> teachers =
            rowsAsked([](KAVOEngine& e, Done d) { e.gainMyTeacherList(kCode, "", itemDone(d), ignored()); });
        // The teachers are the student's own, so a class taught only by others gets in through the
        // catalogue or a recommendation.
        for (const Value& teacher : teachers) {
            for (Walked& classes : teacherClassLists(teacher)) walked.push_back(classes);
        }
        std::vector<std::pair<std::string, std::vector<Value>>> lists;
        for (const Walked& list : walked) lists.push_back({list.name, rowsAsked(list.call)});
        std::vector<Value> recommended;
        // Each reminder holds an array of classes. Those of all reminders go into one list, so a
        // class recommended twice appears in it twice.
        for (const Value& message : relayMessages()) {
            if (message["objectName"].string() != ContinuedClassReminderMessage::getObjectName()) continue;
            ContinuedClassReminderMessage reminder;
            reminder.decode(message["content"].string());
            for (const Value& offer : rowsOf(parseJson(reminder.content.value_or("")).value_or(Value())))
                recommended.push_back(asOffer(offer));
        }
        lists.push_back({"a teacher's recommendation", recommended});
        std::vector<std::string> codes;
        for (const auto& [list, rows] : lists) {
            for (const Value& row : rows) {
                // Keeps each code once, in the order first seen. Without this a class offered by
                // several lists would be looked up again for each, and would then stand more than
                // once among the looked-up classes.
                if (std::find(codes.begin(), codes.end(), row["ClassCode"].string()) == codes.end())
                    codes.push_back(row["ClassCode"].string());
            }
        }
        std::vector<Value> lookedUp;
        for (const std::string& code : codes) {
            auto answer = ask([code](KAVOEngine& e, Done d) {
                e.getClassDetailByClassCode(code, kSchool, itemDone(d), ignored());
            });
            // A code that finds nothing fails here and is left out, so that the list holds real
            // classes only and the tests that use it do not fail a second time over an empty row.
            bool found = answer && answer->payload.isDictionary();
            EXPECT_TRUE(found) << code << " is offered but not found by its code";
            if (found) lookedUp.push_back(answer->payload);
        }
        lists.push_back({"the classes looked up by code", lookedUp});
        return lists;
    }

    // The visible text of the page `request` brings, as the app's web view shows it.
    std::vector<std::string> pageText(const URLRequest& request) {
        // A new counter for each load starts at zero, so an earlier page's end cannot be taken for
        // this one's. It is set before the request goes out so that no ending is missed.
        auto loads = std::make_shared<PageLoads>();
        web->setDelegate(loads);
        web->loadRequest(request);
        // The load's callbacks come while the main loop runs, so it has to be run here and not
        // slept through. On a timeout the failure is recorded and whatever text the view holds is
        // still returned.
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return loads->ended > 0; }, 30s));
        return web->pageText();
    }

    // One view serves all the pages a test opens, one after another, so the orders page is opened
    // by the same view that opened the carts.
    std::shared_ptr<UIWebView> web = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 568));
};

}  // namespace

// A work list drives the walk: each row may add the lists that open from it, and those are walked
// in turn. Every sighting of a code or an id goes into a map that outlives the single list, which
// is how lists far apart get compared.
TEST_F(DemoSchoolWalkTest, EveryCodeAndIdNamesOneThingAndEveryCountAgreesWithWhatOpens) {
    // Praised once, so that a list that forgets it disagrees with one that keeps it.
    auto praised = ask([](KAVOEngine& e, Done d) {
        e.addPraiseWithUserID(kUser, kSchool, "607", "1", "2", "subscription", "", itemDone(d), ignored());
    });
    ASSERT_TRUE(praised && praised->resultCode == 1);

    // Classes, teachers and channels share one map, so a class and a teacher may not have the same
    // code either. Items have their own map, keyed by id without the kind, so a video and a test
    // with the same id would fail as well.
    std::map<std::string, Named> codes;
    std::map<std::string, Named> items;
    HttpSessionManager http;
    std::vector<Walked> lists = studyLists();
    // By index, because the body appends to `lists`. That may move its elements and would break
    // iterators and a range loop.
    for (size_t i = 0; i < lists.size(); ++i) {
        // A copy for the same reason: a reference could dangle once the lists opened from a row
        // are appended.
        Walked list = lists[i];
        SCOPED_TRACE(list.name);
        auto answer = ask(list.call);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->resultCode, 1);
        std::vector<Value> rows = rowsOf(answer->payload);
        EXPECT_FALSE(rows.empty()) << "every list the walk reaches has something to show";
        for (const Value& row : rows) {
            for (const auto& [codeKey, nameKey] : kCodeKeys) {
                // Both keys of a pair must be there, since the same code key goes with different
                // name keys in different lists.
                if (row.contains(codeKey) && row.contains(nameKey))
                    expectOneThing(codes, row[codeKey].string(), row[nameKey].string(), list.name);
            }
            // Appended at the end, so these are walked after all the lists already waiting.
            for (Walked& opened : listsOpenedFrom(list.name, row)) lists.push_back(opened);
            if (!list.idKey) continue;
            std::string id = row[list.idKey].string();
            std::string shown = row[list.nameKey].string();
            if (list.sourceType) {
                // An empty source type is not null: it means the row says for itself. A favourite
                // with "FileType" 3 has its comments counted as those of a test, while a row of
                // "videos" is asked for under type 2 regardless.
                std::string type = *list.sourceType ? list.sourceType : row["FileType"].string();
                int comments = commentsOn(type, id);
                EXPECT_EQ(row["CommentedCount"].integer(), comments) << shown << " counts its comments";
                // The counts join the name in the text that is compared. A video shown as "X, 2
                // comments, praised 5 by me" in its channel therefore has to show the same 2, 5
                // and "by me" among the favourites.
                shown += ", " + std::to_string(comments) + " comments, praised " +
                         row[list.praiseKey].string() + (row["HasPraised"].integer() ? " by me" : "");
            }
            expectOneThing(items, id, shown, list.name);
            // Only audio files are fetched. Comparing the type and not just the status catches an
            // address that answers with a web page.
            if (extensionOf(row) != "mp3") continue;
            HttpResponse audio = http.synchronousGET(fileAddress(row));
            EXPECT_TRUE(audio.contentType.starts_with("audio/")) << fileAddress(row) << " " << audio.contentType;
        }
    }
}

// Holds the number on a class to three sources: the list of classmates, the catalogue's count and
// the members of the chat group. The student is missing from her own list of classmates and has to
// be added before the counts can agree.
TEST_F(DemoSchoolWalkTest, AClassCountsTheStudentsItsListsAndItsGroupShow) {
    // The summary's rows show the first people of the lists they open.
    struct PeopleRow {
        // The label of the summary row, and also the key under which its people are kept for the
        // checks further down.
        const char* name;
        // Brings one page of kSummaryPeople, while `whole` brings everybody. The test puts the
        // pages together and compares them with the whole list.
        std::function<void(KAVOEngine&, const std::string& classCode, const std::string& page, Done)> page;
        std::function<void(KAVOEngine&, const std::string& classCode, Done)> whole;
    };
    const PeopleRow rows[] = {
        {"授课老师",
         [](KAVOEngine& e, const std::string& c, const std::string& page, Done d) {
             e.gainMyTeacherListForpage(kCode, c, page, std::to_string(kSummaryPeople), itemDone(d),
                                        ignored());
         },
         [](KAVOEngine& e, const std::string& c, Done d) {
             e.gainMyTeacherList(kCode, c, itemDone(d), ignored());
         }},
        {"同班同学",
         [](KAVOEngine& e, const std::string& c, const std::string& page, Done d) {
             e.gainMyClassmateListForpage(kCode, c, page, std::to_string(kSummaryPeople), itemDone(d),
                                          ignored());
         },
         [](KAVOEngine& e, const std::string& c, Done d) {
             e.gainMyClassmateList(kCode, c, itemDone(d), ignored());
         }},
    };
    // Made with the same "code" and "name" keys as a classmate's row, so that peopleIn() can treat
    // her as one of them.
    Value student = Value::Dictionary{{"code", kCode},
                                      {"name", DemoSchool::boundStudent(server).userType["StudentName"]}};
    std::vector<Value> everyClassmate;
    // Keyed by the class code, which is also the "targetId" of the messages in that class's group.
    std::map<std::string, std::vector<std::string>> groupChatIds;
    std::vector<Value> classes = studentClasses();
    ASSERT_FALSE(classes.empty());
    for (const Value& schoolClass : classes) {
        std::string code = schoolClass["code"].string();
        SCOPED_TRACE(code);
        std::map<std::string, std::vector<Value>> people;
        for (const PeopleRow& row : rows) {
            SCOPED_TRACE(row.name);
            people[row.name] = rowsAsked([&](KAVOEngine& e, Done d) { row.whole(e, code, d); });
            std::vector<Value> paged;
            // With 7 people the pages bring 5, 2 and 0, and the empty third page ends the loop.
            // The upper limit only bounds the asks if neither way out is reached.
            for (int page = 1; page <= 100; ++page) {
                std::vector<Value> shown =
                    rowsAsked([&](KAVOEngine& e, Done d) { row.page(e, code, std::to_string(page), d); });
                if (page == 1) {
                    EXPECT_EQ(firstPeople(shown), firstPeople(people[row.name], kSummaryPeople));
                }
                // The second condition handles a school that ignores the page number: with 7
                // people, two equal pages make 10, the loop stops, and the comparison below fails
                // instead of running on.
                if (shown.empty() || paged.size() > people[row.name].size()) break;
                paged.insert(paged.end(), shown.begin(), shown.end());
            }
            EXPECT_EQ(firstPeople(paged), firstPeople(people[row.name])) << "page after page, the whole list";
        }
        const std::vector<Value>& classmates = people["同班同学"];
        for (const Value& classmate : classmates) {
            EXPECT_NE(classmate["code"].string(), kCode) << "she is no classmate of her own";
            // Known by code alone, so that somebody who shares several classes with her is kept
            // once, as the undivided list is expected to show them.
            if (std::none_of(everyClassmate.begin(), everyClassmate.end(),
                             [&](const Value& known) { return known["code"] == classmate["code"]; }))
                everyClassmate.push_back(classmate);
        }
        std::vector<Value> students = classmates;
        students.push_back(student);
        // With 6 classmates this is "7". It is made text because the lists' counts are compared as
        // text.
        std::string size = std::to_string(students.size());
        // The class's "capacity" is held to the number of students in it now, not to a number of
        // seats.
        EXPECT_EQ(schoolClass["capacity"].string(), size) << "班级人数, she and her classmates";
        Value offered = payloadAsked([code](KAVOEngine& e, Done d) {
            e.getClassDetailByClassCode(code, kSchool, itemDone(d), ignored());
        });
        // A class that the look-up does not find has no dictionary and no member count to compare,
        // and that is no failure here.
        if (offered.isDictionary()) {
            EXPECT_EQ(offered["MemberCount"].string(), size) << "the catalogue's count of its members";
        }

        // Its group: its teachers and students, and accounts that have bound no student code.
        Value group = payloadAsked([code](KAVOEngine& e, Done d) {
            e.gainCurrentClassMember(code, kSchool, itemDone(d), ignored());
        });
        Value mentionable = payloadAsked([code](KAVOEngine& e, Done d) {
            e.getCrowdMemberWithClassCode(code, kSchool, itemDone(d), ignored());
        });
        // Compared as JSON text, so the order of the people has to agree too, not just who they
        // are.
        EXPECT_EQ(toJsonString(mentionable), toJsonString(group)) << "the members one can mention";
        EXPECT_EQ(peopleIn(rowsOf(group["teacherList"])), peopleIn(people["授课老师"]));
        std::vector<Value> bound;
        for (const Value& member : rowsOf(group["studentList"])) {
            // An account without a student code is in the group but not in the class lists. It
            // must show an empty code and is kept out of `bound`, or the comparison with the
            // students would fail.
            if (member["isBind"].string() == "0") {
                EXPECT_EQ(member["code"].string(), "") << member["name"].string() << " has bound no code";
            } else {
                bound.push_back(member);
            }
            // Noted for accounts with and without a code, since both may write in the group.
            // Students are known to the chat by "userId" and teachers by "rongYunId".
            groupChatIds[code].push_back(member["userId"].string());
        }
        for (const Value& teacher : rowsOf(group["teacherList"]))
            groupChatIds[code].push_back(teacher["rongYunId"].string());
        EXPECT_EQ(peopleIn(bound), peopleIn(students)) << "the group's students";
    }

    // An empty class code asks for all her classes at once. Somebody she meets in two classes must
    // come back once, because peopleIn() keeps repeats.
    std::vector<Value> mine =
        rowsAsked([](KAVOEngine& e, Done d) { e.gainMyClassmateList(kCode, "", itemDone(d), ignored()); });
    EXPECT_EQ(peopleIn(mine), peopleIn(everyClassmate)) << "我的同学: every classmate of every class, once";

    int groupMessages = 0;
    for (const Value& message : relayMessages()) {
        // Type 3 marks a message to a class group. Messages of other types have no group whose
        // members could be checked.
        if (message["conversationType"].integer() != 3) continue;
        ++groupMessages;
        // A group that was not seen above gets an empty list from operator[], so the check below
        // fails for it.
        const std::vector<std::string>& members = groupChatIds[message["targetId"].string()];
        EXPECT_NE(std::find(members.begin(), members.end(), message["senderUserId"].string()), members.end())
            << message["senderUserId"].string() << " writes in the group of " << message["targetId"].string();
    }
    // Guards against an empty relay, with which the loop above would pass without having checked
    // anything.
    EXPECT_GT(groupMessages, 0);
}

TEST_F(DemoSchoolWalkTest, AClassesStatisticsCountTheMaterialsItsListShows) {
    // One handout read and one video watched, so that statistics that forget them disagree with the
    // list that shows them.
    auto read = ask([](KAVOEngine& e, Done d) {
        e.addResourceReadStatusLogWithResid("504", kSchool, kCode, "C1601", "kavo", itemDone(d), ignored());
    });
    ASSERT_TRUE(read && read->resultCode == 1);
    auto watched = ask([](KAVOEngine& e, Done d) {
        e.addViewHistoryWithschoolId(kSchool, "1704", kCode, "kavo", "王小卡", itemDone(d), ignored());
    });
    ASSERT_TRUE(watched && watched->resultCode == 1);
    // Ties a pair of keys in the statistics to the kind of material they count.
    struct Counted {
        const char* total;
        const char* done;  // the percentage done when null
        int64_t fileType;
    };
    // Tests have no count of those done, only a percentage, hence the null in the third entry.
    const Counted counts[] = {
        {"ResCount", "ResReadCount", 1}, {"VideoCount", "VideoViewCount", 2}, {"ExamCount", nullptr, 3}};
    std::vector<Value> classes = studentClasses();
    ASSERT_FALSE(classes.empty());
    for (const Value& schoolClass : classes) {
        std::string code = schoolClass["code"].string();
        SCOPED_TRACE(code);
        std::vector<Value> materials = materialsOf(code);
        EXPECT_FALSE(materials.empty());
        Value statistics = payloadAsked([code](KAVOEngine& e, Done d) {
            e.GetClassStatisticsEntityByStudentWithStudentCode(kCode, kSchool, code, listDone(d), ignored());
        });
        EXPECT_EQ(statistics["ClassCode"].string(), code);
        EXPECT_EQ(statistics["ClassName"].string(), schoolClass["name"].string());
        for (const Counted& count : counts) {
            SCOPED_TRACE(count.total);
            int64_t all = 0;
            int64_t done = 0;
            for (const Value& material : materials) {
                if (material["FileType"].integer() != count.fileType) continue;
                ++all;
                // Any "IsView" other than 0 adds one, so the sum stays a number of items even if
                // the flag held a count.
                done += material["IsView"].integer() != 0 ? 1 : 0;
            }
            EXPECT_EQ(statistics[count.total].integer(), all);
            if (count.done) {
                EXPECT_EQ(statistics[count.done].integer(), done);
            } else {
                // Whole-number division rounds down, so 2 of 3 tests done gives "66". A class
                // without tests gives "0", which also avoids dividing by zero.
                EXPECT_EQ(statistics["ExamPercent"].string(), std::to_string(all ? 100 * done / all : 0));
            }
        }
    }
}

TEST_F(DemoSchoolWalkTest, AClassesMaterialsAreTheItemsItPublishedInTheStudyLists) {
    // What a list shows of an item: its kind and id, name, date and file.
    auto shown = [](const std::string& fileType, const std::string& id, const Value& name, const Value& row) {
        return fileType + "/" + id + " " + name.string() + " " + publishedOn(row) + " " + fileAddress(row);
    };
    std::map<std::string, std::set<std::string>> published;
    std::vector<Walked> lists = studyLists();
    // These names must match the ones in studyLists(), and the numbers are the kinds that the
    // materials carry in "FileType".
    for (const auto& [name, fileType] :
         {std::pair{"resources", "1"}, std::pair{"videos", "2"}, std::pair{"tests", "3"}}) {
        auto walked = std::find_if(lists.begin(), lists.end(),
                                   [list = name](const Walked& w) { return w.name == list; });
        // Asserted before use, because a renamed list would leave `walked` at the end, where it
        // must not be dereferenced.
        ASSERT_NE(walked, lists.end());
        // Rows that name no class gather under the empty code, which is not looked at again below.
        for (const Value& row : rowsAsked(walked->call))
            published[row["ClassCode"].string()].insert(
                shown(fileType, row[walked->idKey].string(), row[walked->nameKey], row));
    }
    std::vector<Value> classes = studentClasses();
    ASSERT_FALSE(classes.empty());
    for (const Value& schoolClass : classes) {
        std::string code = schoolClass["code"].string();
        std::set<std::string> materials;
        for (const Value& row : materialsOf(code))
            materials.insert(shown(row["FileType"].string(), row["FileId"].string(), row["FileName"], row));
        // Equal sets catch both directions: an item missing from the class's page and one that
        // only the class's page shows. Repeats within one list are not noticed.
        EXPECT_EQ(materials, published[code]) << code;
    }
}

// Sends the classes of each offering list to the cart page and reads the orders page once at the
// end. The same class is sent again for each list that offers it, and still has to end up as one
// order.
TEST_F(DemoSchoolWalkTest, AClassPickedFromAnyListReachesTheCartPageAndTheOrdersAsItWasOffered) {
    std::map<std::string, Named> classes;
    std::map<std::string, Value> picked;
    for (const auto& [list, rows] : offerLists()) {
        SCOPED_TRACE(list);
        EXPECT_FALSE(rows.empty());
        std::vector<std::string> codes;
        for (const Value& row : rows) {
            std::string code = row["ClassCode"].string();
            // Compares the whole offer and not just the name, so two lists that give the same
            // class a different fee fail here, before any page is opened.
            expectOneThing(classes, code, offerShown(row), list);
            codes.push_back(code);
            // Keeps the first sighting of a class. Later ones add nothing, as the check above
            // already holds them to the same offer.
            picked.emplace(code, row);
        }
        // 确认报名 with the list's classes in the cart.
        std::vector<std::string> cart =
            pageText(EnrolmentSite::cartPageRequest(codes, kSchool, kCode, "KAVO", "iOS"));
        // The count has to be exactly 1: 0 means the cart lost or altered the class, 2 means it
        // was put in twice.
        for (const Value& row : rows)
            EXPECT_EQ(std::count(cart.begin(), cart.end(), cartLine(row)), 1)
                << cartLine(row) << " on the cart page";
    }
    // Read only after the last cart page, so that the orders for all the picked classes can be
    // there.
    std::vector<std::string> orders = pageText(URLRequest(EnrolmentSite::url("/NrvB/Order/OrderList")));
    for (const auto& [code, row] : picked)
        EXPECT_EQ(std::count(orders.begin(), orders.end(), cartLine(row) + " 待付款"), 1)
            << cartLine(row) << " in 我的订单";
    // Counts pieces of text as well as orders, so this also requires that the page shows nothing
    // visible besides its order lines.
    EXPECT_EQ(orders.size(), picked.size()) << "我的订单 lists each class picked once";
}

// Compares each favourite field by field with the row of the class or channel it came from, which
// itemOf() asks for afresh.
TEST_F(DemoSchoolWalkTest, EveryFavouriteIsTheItemItNamesAsTheItemsOwnListShowsIt) {
    std::vector<Value> favourites = favouritesOf(kUser);
    ASSERT_FALSE(favourites.empty());
    for (const Value& favourite : favourites) {
        std::string id = favourite["FileId"].string();
        SCOPED_TRACE(favourite["FileName"].string() + " (" + id + ")");
        std::optional<Value> item = itemOf(favourite);
        // itemOf() has already recorded the failure, and the remaining favourites are still worth
        // checking.
        if (!item) continue;
        for (const auto& [favouriteKey, itemKey] : kFavouriteKeys) {
            // Favourites of a class and of a channel carry different keys, so only the ones
            // present are compared. The item's key may be spelt differently, as with "PraiseCount"
            // and "PraisedCount".
            if (favourite.contains(favouriteKey)) {
                EXPECT_EQ(favourite[favouriteKey].string(), (*item)[itemKey].string()) << favouriteKey;
            }
        }
        // A favourite carries the day its item was published and not the day it was kept.
        EXPECT_EQ(favourite["CreatedDate"].string(), publishedOn(*item));
        if (favourite["FileType"].integer() == 1) {
            EXPECT_EQ(fileAddress(favourite), fileAddress(*item));
        }
        if (favourite["FileType"].integer() == 2) {
            auto video = ask([id](KAVOEngine& e, Done d) {
                e.gainVideoDetailInfoWithVideoID(id, itemDone(d), ignored());
            });
            // A favourite video's "VideoId" is the player's id from the video's details, not the
            // item's number, which is in "FileId". If the details do not come, the comparison is
            // with an empty text.
            EXPECT_EQ(favourite["VideoId"].string(), video ? video->payload["data"]["cc_id"].string() : "");
        }
    }
}

TEST_F(DemoSchoolWalkTest, AFavouriteTakenAwayLeavesTheListAndItsItemShowsItNoLongerKept) {
    std::vector<Value> favourites = favouritesOf(kUser);
    ASSERT_FALSE(favourites.empty());
    // Walks the list as it was before the first removal, so taking favourites away does not
    // disturb the loop.
    for (const Value& favourite : favourites) {
        std::string id = favourite["FileId"].string();
        SCOPED_TRACE(favourite["FileName"].string() + " (" + id + ")");
        // Read before the removal, because the check at the end needs the old count to subtract
        // from.
        std::optional<Value> kept = itemOf(favourite);
        ASSERT_TRUE(kept);
        auto removed = ask([&favourite](KAVOEngine& e, Done d) {
            e.deleteFileStoreWithID(favourite["FileId"].string(), favourite["FileType"].string(), kUser,
                                    favourite["Attribute"].string(), itemDone(d), ignored());
        });
        ASSERT_TRUE(removed && removed->resultCode == 1);
        // Asked anew, since `favourites` still holds the row that was just taken away.
        std::vector<Value> left = favouritesOf(kUser);
        EXPECT_FALSE(rowNamed(left, "FileId", id));
        std::optional<Value> item = itemOf(favourite);
        ASSERT_TRUE(item);
        EXPECT_EQ((*item)["HasStored"].integer(), 0);
        // Exactly one less, so the other people who keep the item still count: 4 becomes 3 and not
        // 0.
        EXPECT_EQ((*item)["StoredCount"].integer(), (*kept)["StoredCount"].integer() - 1);
    }
}

namespace {

// An item of the class materials, the study lists or the channels' files, with the list that
// shows it and what the favourite and read logs name it by.
struct Shown {
    std::string name;
    std::function<void(KAVOEngine&, Done)> list;
    // The key that holds the id in this item's own list. Among favourites and materials the same
    // id is under "FileId".
    const char* idKey;
    std::string id;
    // The code of the class or channel that published the item, whichever `from` says.
    std::string code;
    // Either "class" or "subscription". It is sent when the item is kept and expected back as the
    // favourite's "Attribute".
    std::string from;
    std::string fileType;
};

// The demo data must hold these items with none of them kept yet, as the tests assert before they
// keep them. The order counts too: the reading test takes entries 0, 2 and 4 by position, so add
// new ones at the end.
std::vector<Shown> itemsNoFavouriteNames() {
    return {
        {"a resource of the study list",
         [](KAVOEngine& e, Done d) {
             e.gainStudentResourceListFromClassAndSubscriptionWithTimeStamp(kCode, kSchool, kUser, "1", "",
                                                                            "", "", "1", "1", kEverything,
                                                                            kLater, listDone(d), ignored());
         },
         "ResourceId", "501", "C1601", "class", "1"},
        {"a class's audio",
         [](KAVOEngine& e, Done d) {
             e.gainClassStuffListWithStudentCode(kCode, "C1503", kUser, kSchool, "", "", "", "", "", "1",
                                                 kEverything, listDone(d), ignored());
         },
         "FileId", "509", "C1503", "class", "1"},
        {"a channel's document",
         [](KAVOEngine& e, Done d) {
             e.gainSubscriberFileListBySubscriberCode("SUB01", "rc30001", "1", listDone(d), ignored());
         },
         "FileId", "601", "SUB01", "subscription", "1"},
        {"a test that has ended",
         [](KAVOEngine& e, Done d) {
             e.gainExamListByStudentFromClassAndSubscriptionWithTimeStamp(
                 kSchool, kCode, kUser, "1", kEverything, "", "", "2", "1", kLater, listDone(d), ignored());
         },
         "ExamId", "803", "C1601", "class", "3"},
        {"a class video",
         [](KAVOEngine& e, Done d) {
             e.gainStudentVideoListFromClassAndSubscriptionWithTimeStamp(
                 kCode, kSchool, kUser, "", "", "2", "1", "1", kEverything, kLater, listDone(d), ignored());
         },
         "VideoId", "705", "C1602", "class", "2"},
    };
}


// The school's text of a moment in the device's zone, as the study hub sends its windows.
std::string stamp(const Date& date) {
    // Written to the millisecond. A "CreateTime" from a list has no such part and needs ".000"
    // added before it can be sent in its place.
    return DateFormatter("yyyy-MM-dd HH:mm:ss.SSS").stringFromDate(date);
}

// The day a list shows of a date: "yyyy/MM/dd" in the device's zone.
std::string dayOf(const Date& date) {
    return DateFormatter("yyyy/MM/dd").stringFromDate(date);
}

// The zone is for reading the text, while the day comes out in the device's zone. Midnight in a
// UTC+8 school is 16:00 of the day before on a device at UTC, so the result may be a day earlier
// than the text. Text that cannot be read is returned with a mark, so that it shows up in the
// failed comparison.
std::string dayOfText(const std::string& text, const TimeZone& zone) {
    auto date = DateFormatter("yyyy-MM-dd HH:mm:ss", zone, Locale::currentLocale()).dateFromString(text);
    return date ? dayOf(*date) : "unreadable " + text;
}

// The weekly day of a date as a class's time is printed, "每周六", in the device's zone.
std::string weeklyOn(const Date& date) {
    static const char* const kWeekdays[] = {"日", "一", "二", "三", "四", "五", "六"};
    // The calendar counts from Sunday as 1 and the table starts with Sunday at 0. Sunday gives (1
    // + 6) % 7 = 0 for "日", and Saturday gives (7 + 6) % 7 = 6 for "六".
    return std::string("每周") + kWeekdays[(Calendar::currentCalendar().weekday(date) + 6) % 7];
}

// A lesson's time as a class's is printed, "每周六 10:00-11:30", in the device's zone.
std::string lessonTime(const Value& lesson, const TimeZone& school) {
    // The lesson's text is the school's local time, so it is read in the school's zone and only
    // then written in the device's.
    DateFormatter read("yyyy-MM-dd HH:mm:ss", school, Locale::currentLocale());
    auto begin = read.dateFromString(lesson["SectBegin"].string());
    auto end = read.dateFromString(lesson["SectEnd"].string());
    if (!begin || !end) return "unreadable " + lesson["SectBegin"].string();
    DateFormatter hours("HH:mm");
    return weeklyOn(*begin) + " " + hours.stringFromDate(*begin) + "-" + hours.stringFromDate(*end);
}

// A class's status as its days give it now: "0" under way, "1" finished, "2" not started.
std::string statusByDays(const Value& offer) {
    // Reads the days in the device's zone, as no other is given.
    DateFormatter read("yyyy-MM-dd HH:mm:ss");
    Date now = Date::now();
    auto begin = read.dateFromString(offer["BeginDate"].string());
    auto end = read.dateFromString(offer["EndDate"].string());
    if (!begin || !end) return "unreadable " + offer["BeginDate"].string();
    // A class counts as under way from the very moment of "BeginDate" up to and including that of
    // "EndDate", as both comparisons are strict.
    if (now < *begin) return "2";
    return now > *end ? "1" : "0";
}

}  // namespace

// For each item, asks its list, keeps the item, and asks again. Comparing before and after means
// that no count from the demo data has to be written down here.
TEST_F(DemoSchoolWalkTest, ANewFavouriteShowsInItsListAndAmongTheFavouritesOnTheNextAsk) {
    for (const Shown& item : itemsNoFavouriteNames()) {
        SCOPED_TRACE(item.name);
        std::optional<Value> before = rowNamed(rowsAsked(item.list), item.idKey, item.id);
        ASSERT_TRUE(before);
        // A precondition on the demo data: with an item that was kept already, the rise by one
        // below would prove nothing.
        ASSERT_EQ((*before)["HasStored"].integer(), 0);
        auto added = ask([&item](KAVOEngine& e, Done d) {
            e.addFileStoreWithUserID(kUser, item.code, item.from, kSchool, item.id, item.fileType,
                                     itemDone(d), ignored());
        });
        ASSERT_TRUE(added && added->resultCode == 1);

        std::optional<Value> after = rowNamed(rowsAsked(item.list), item.idKey, item.id);
        ASSERT_TRUE(after);
        EXPECT_EQ((*after)["HasStored"].integer(), 1);
        EXPECT_EQ((*after)["StoredCount"].integer(), (*before)["StoredCount"].integer() + 1) << "收藏 n";
        std::optional<Value> favourite = rowNamed(favouritesOf(kUser), "FileId", item.id);
        ASSERT_TRUE(favourite) << "in 我的收藏";
        EXPECT_EQ((*favourite)["Attribute"].string(), item.from);
        EXPECT_EQ((*favourite)["HasStored"].integer(), 1);
        // Compared with the new count and not the old one, so the favourites must have taken in
        // the same change as the item's own list.
        EXPECT_EQ((*favourite)["StoredCount"].integer(), (*after)["StoredCount"].integer());
        EXPECT_EQ((*favourite)["CreatedDate"].string(), publishedOn(*after)) << "its own date, not the day kept";
    }
}

// The app hands in a test opened from 我的收藏 under the favourite's number: the school takes it
// as the hand-in of the test itself, which then shows done in its own list and among the favourites.
TEST_F(DemoSchoolWalkTest, ATestHandedInUnderItsFavouritesNumberShowsDoneWhereverItIsListed) {
    using HandIn = std::function<void(KAVOEngine&, const std::string& sourceId, Done)>;
    // The two kinds of test are handed in by different calls, so each case brings its own. Both
    // get the favourite's number as the `sourceId`.
    struct Case {
        const char* name;
        std::string fileId;
        std::string code;
        std::string from;
        HandIn handIn;
    };
    const Case cases[] = {
        {"a class test", "805", "C1601", "class",
         [](KAVOEngine& e, const std::string& sourceId, Done d) {
             e.addClassExamHistoryWithuserId(kUser, kSchool, "C1601", kCode, sourceId, itemDone(d),
                                             ignored());
         }},
        {"a channel's test", "610", "SUB01", "subscription",
         [](KAVOEngine& e, const std::string& sourceId, Done d) {
             e.addSubScriberFileViewHistoryWithuserId(kUser, "5", sourceId, itemDone(d), ignored());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto kept = ask([&c](KAVOEngine& e, Done d) {
            // Kept first, because the favourite's number exists only once the school has made the
            // favourite.
            e.addFileStoreWithUserID(kUser, c.code, c.from, kSchool, c.fileId, "3", itemDone(d), ignored());
        });
        ASSERT_TRUE(kept && kept->resultCode == 1);
        std::optional<Value> favourite = rowNamed(favouritesOf(kUser), "FileId", c.fileId);
        ASSERT_TRUE(favourite);
        // Shows that the demo data has not marked the test as done, so that the 1 expected later
        // comes from the hand-in.
        ASSERT_EQ((*favourite)["IsView"].integer(), 0) << "not done yet";

        // Sends "FileStoreId", the number of the favourite, and not "FileId", the number of the
        // test. The school has to find the test from it.
        auto handedIn = ask(
            [&c, id = (*favourite)["FileStoreId"].string()](KAVOEngine& e, Done d) { c.handIn(e, id, d); });
        ASSERT_TRUE(handedIn);
        EXPECT_EQ(handedIn->resultCode, 1) << "the hand-in taken";
        std::optional<Value> item = itemOf(*favourite);
        // A missing row counts as -1, so the check fails with a message instead of reading an
        // empty optional.
        EXPECT_EQ(item ? (*item)["IsView"].integer() : -1, 1) << "done in its own list";
        favourite = rowNamed(favouritesOf(kUser), "FileId", c.fileId);
        EXPECT_EQ(favourite ? (*favourite)["IsView"].integer() : -1, 1) << "done in 我的收藏";
    }
}

TEST_F(DemoSchoolWalkTest, AnItemReadStaysReadInEveryListAndTheStudyHubCountsOnlyWhatIsNewer) {
    struct Read {
        Shown item;
        // The logs do not all use the list's id: resource 501 is logged as "501", but video 705 as
        // "1705" and channel file 601 as "2601".
        std::function<void(KAVOEngine&, Done)> log;
        // Resources of the study list keep the mark under "IsRead", the other two lists under
        // "IsView".
        const char* readKey;
    };
    // Chosen by position: 0 is a resource, 2 a channel's document and 4 a class video, one for
    // each call that logs reading.
    std::vector<Shown> items = itemsNoFavouriteNames();
    const Read reads[] = {
        {items[0],
         [](KAVOEngine& e, Done d) {
             e.addResourceReadStatusLogWithResid("501", kSchool, kCode, "C1601", "kavo", itemDone(d),
                                                 ignored());
         },
         "IsRead"},
        {items[2],
         [](KAVOEngine& e, Done d) {
             e.addSubScriberFileViewHistoryWithuserId(kUser, "1", "2601", itemDone(d), ignored());
         },
         "IsView"},
        {items[4],
         [](KAVOEngine& e, Done d) {
             e.addViewHistoryWithschoolId(kSchool, "1705", kCode, "kavo", "王小卡", itemDone(d), ignored());
         },
         "IsView"},
    };
    for (const Read& read : reads) {
        SCOPED_TRACE(read.item.name);
        std::optional<Value> before = rowNamed(rowsAsked(read.item.list), read.item.idKey, read.item.id);
        ASSERT_TRUE(before);
        ASSERT_EQ((*before)[read.readKey].integer(), 0) << "its red dot shows";
        auto logged = ask(read.log);
        ASSERT_TRUE(logged && logged->resultCode == 1);
        // Kept only after it was read, so the favourite has to take over a mark that was set
        // before it existed.
        ask([&read](KAVOEngine& e, Done d) {
            e.addFileStoreWithUserID(kUser, read.item.code, read.item.from, kSchool, read.item.id,
                                     read.item.fileType, itemDone(d), ignored());
        });

        std::optional<Value> after = rowNamed(rowsAsked(read.item.list), read.item.idKey, read.item.id);
        ASSERT_TRUE(after);
        EXPECT_EQ((*after)[read.readKey].integer(), 1) << "its red dot gone";
        // Exactly one more, so a view that is logged twice or not at all both fail.
        EXPECT_EQ((*after)["ViewCount"].integer(), (*before)["ViewCount"].integer() + 1) << "查看 n";
        std::optional<Value> favourite = rowNamed(favouritesOf(kUser), "FileId", read.item.id);
        EXPECT_EQ(favourite ? (*favourite)["IsView"].integer() : -1, 1) << "read in 我的收藏 too";
        // A channel's document is on no class's page, so there is nothing to ask for it.
        if (read.item.from == "class") {
            std::optional<Value> material = rowNamed(materialsOf(read.item.code), "FileId", read.item.id);
            EXPECT_EQ(material ? (*material)["IsView"].integer() : -1, 1) << "read on its class's page too";
        }
    }

    // The study hub asks for what was published since each list was last loaded.
    auto resourcesNewerThan = [this](const std::string& since) {
        Value statistics = payloadAsked([since](KAVOEngine& e, Done d) {
            std::string now = stamp(Date::now());
            e.gainLatestResourceVideoExamStatistics(kSchool, kCode, kUser, since, now, since, now, since, now,
                                                    itemDone(d), ignored());
        });
        for (const Value& kind : rowsOf(statistics)) {
            if (kind["FileType"].integer() == 1) return kind["TotalCount"].integer();
        }
        // Tells a missing entry apart from a count of 0. The type is spelt out because all returns
        // of the lambda must have the same one.
        return int64_t{-1};
    };
    std::vector<Value> resources = rowsAsked(items[0].list);
    // The second row is used below, so there must be one, and with more rows beyond it "the newest
    // only" differs from "all but one".
    ASSERT_GT(resources.size(), 2u);
    EXPECT_EQ(resourcesNewerThan(kSince), static_cast<int64_t>(resources.size()));
    // Rests on the newest resource coming first. Asking from the second one's own moment must
    // count just the first, so the start of the span itself is not included.
    EXPECT_EQ(resourcesNewerThan(resources[1]["CreateTime"].string() + ".000"), 1)
        << "资料 counts the newest only";
    EXPECT_EQ(resourcesNewerThan(stamp(Date::now())), 0) << "the list was read";
}

// Gathers what each list says of a class into one record per list, then holds them all to the
// first. The lists give dates in different forms, so all of them are turned into days in the
// device's zone before they are compared.
TEST_F(DemoSchoolWalkTest, AClassRunsOnTheSameDaysAtTheSameTimeAndPlaceInEveryListThatNamesIt) {
    // What a list shows of a class: its first and last day, its time and address, its teachers.
    struct Story {
        std::string list;
        std::string days;
        std::string time;
        std::string address;
        // Left empty by a list that names no teachers, and such entries are passed over when the
        // teachers are compared.
        std::string teachers;
    };
    std::map<std::string, std::vector<Story>> stories;
    for (const Value& c : studentClasses()) {
        // Goes in before the lessons and the offers, so for her own classes this list is the front
        // entry that the others are measured against.
        stories[c["code"].string()].push_back(
            {"我的班级",
             dayOf(Date::fromMillisecondsSince1970(c["beginDate"].integer()).value()) + " - " +
                 dayOf(Date::fromMillisecondsSince1970(c["endDate"].integer()).value()),
             c["printTime"].string(), c["printAddress"].string(), ""});
    }
    ASSERT_FALSE(stories.empty());
    const TimeZone school = TimeZone::forSecondsFromGMT(8 * 3600);
    std::vector<Value> lessons = rowsAsked([](KAVOEngine& e, Done d) {
        e.gainStudentLessonEntityListWithSchoolID(kSchool, kCode, itemDone(d), ignored());
    });
    for (const Value& lesson : lessons) {
        // Each lesson falls on its class's weekday, within its hours ("每周六 " then "HH:mm-HH:mm").
        std::string held = lessonTime(lesson, school), printed = lesson["PrintTime"].string();
        // A position in bytes: the three characters of "每周六" take 9 bytes in UTF-8 and the space
        // one more, so the hours of "每周六 10:00-11:30" start at 10. From there 5 bytes give
        // "10:00", and 6 further on stands "11:30".
        size_t hoursAt = printed.find(' ') + 1;
        EXPECT_EQ(held.substr(0, hoursAt), printed.substr(0, hoursAt)) << held << " of " << printed;
        // Times written as "HH:mm" sort as text in the order of the clock. A lesson may begin
        // later or end sooner than the class's printed hours, but not reach outside them.
        EXPECT_GE(held.substr(hoursAt, 5), printed.substr(hoursAt, 5)) << held << " of " << printed;
        EXPECT_LE(held.substr(hoursAt + 6), printed.substr(hoursAt + 6)) << held << " of " << printed;
        stories[lesson["ClassCode"].string()].push_back(
            {"the lessons",
             dayOfText(lesson["BeginDate"].string(), school) + " - " +
                 dayOfText(lesson["EndDate"].string(), school),
             lesson["PrintTime"].string(), lesson["PrintAddress"].string(), lesson["Teachers"].string()});
    }
    // A class's lessons are numbered in the order they are held.
    std::map<std::string, std::map<std::string, int64_t>> numbersByBegin;
    // The inner map sorts by the begin text, and with the year first that is the order in time,
    // whatever order the lessons came in.
    for (const Value& lesson : lessons)
        numbersByBegin[lesson["ClassCode"].string()][lesson["SectBegin"].string()] = lesson["LessonNo"].integer();
    for (const auto& [code, numbers] : numbersByBegin) {
        // Starting from 0 makes the first number at least 1. The numbers must rise from lesson to
        // lesson, but gaps are allowed.
        int64_t previous = 0;
        for (const auto& [begin, number] : numbers) {
            EXPECT_GT(number, previous) << code << " at " << begin;
            previous = number;
        }
    }
    for (const auto& [list, rows] : offerLists()) {
        for (const Value& row : rows) {
            // The enrolment dates are read in the device's zone, while those of the lessons above
            // are read in the school's.
            const TimeZone device = TimeZone::defaultTimeZone();
            stories[row["ClassCode"].string()].push_back(
                {list,
                 dayOfText(row["BeginDate"].string(), device) + " - " +
                     dayOfText(row["EndDate"].string(), device),
                 row["PrintTime"].string(), row["PrintAddress"].string(), row["TeacherNames"].string()});
        }
    }
    // Only her own classes are compared. Classes that are merely offered have entries in `stories`
    // too, but they are not looked at here.
    for (const Value& c : studentClasses()) {
        const std::vector<Story>& told = stories[c["code"].string()];
        SCOPED_TRACE(c["name"].string());
        for (const Story& story : told) {
            EXPECT_EQ(story.days, told.front().days) << story.list << " against " << told.front().list;
            EXPECT_EQ(story.time, told.front().time) << story.list;
            EXPECT_EQ(story.address, told.front().address) << story.list;
        }
        // Compared among the lists that name teachers, since the front entry names none and cannot
        // be the measure here.
        for (const Story& story : told) {
            if (story.teachers.empty()) continue;
            for (const Story& other : told) {
                if (!other.teachers.empty())
                    EXPECT_EQ(story.teachers, other.teachers) << story.list << ", " << other.list;
            }
        }
    }
}

// Works out the class's days from its card (weekday, first day and last day) and expects the
// timetable to have exactly those.
TEST_F(DemoSchoolWalkTest, AClassHasALessonOnEveryDayItsCardAndItsFirstAndLastDayGive) {
    const TimeZone school = TimeZone::forSecondsFromGMT(8 * 3600);
    Calendar calendar = Calendar::currentCalendar();
    // Written as "yyyy/MM/dd", so that days compare as text in calendar order.
    std::string today = dayOf(Date::now());
    std::map<std::string, std::set<std::string>> lessonDays;
    std::map<std::string, int64_t> lessons;
    std::map<std::string, int64_t> held;
    for (const Value& lesson : rowsAsked([](KAVOEngine&e, Done d) {
             e.gainStudentLessonEntityListWithSchoolID(kSchool, kCode, itemDone(d), ignored());
         })) {
        std::string code = lesson["ClassCode"].string();
        std::string day = dayOfText(lesson["SectBegin"].string(), school);
        lessonDays[code].insert(day);
        // Counts lessons and not days, so two lessons on one day add 2 here and a single day to
        // `lessonDays`.
        ++lessons[code];
        // A lesson of today does not count as held, even if it is already over.
        held[code] += day < today ? 1 : 0;
    }
    std::vector<Value> classes = studentClasses();
    ASSERT_FALSE(classes.empty());
    for (const Value& c : classes) {
        std::string code = c["code"].string();
        std::string printed = c["printTime"].string();
        SCOPED_TRACE(code + " " + printed);
        Date last = Date::fromMillisecondsSince1970(c["endDate"].integer()).value();
        std::set<std::string> cardDays;
        // Starts at midnight and steps by calendar days rather than by 24 hours, so a change of
        // clocks cannot skip or repeat a day. Midnight of the last day is not after `last`, so
        // that day is included.
        for (Date day =
                 calendar.startOfDay(Date::fromMillisecondsSince1970(c["beginDate"].integer()).value());
             day <= last; day = calendar.dateByAddingComponents({.day = 1}, day)) {
            // The space keeps the match to the whole weekday. For "每周六", a class that runs from
            // one Saturday to the Saturday two weeks later has 3 days.
            if (printed.starts_with(weeklyOn(day) + " ")) cardDays.insert(dayOf(day));
        }
        EXPECT_FALSE(cardDays.empty());
        // Equal sets, so a lesson on a day that the card does not give fails just like a day
        // without a lesson.
        EXPECT_EQ(lessonDays[code], cardDays) << "the timetable's days";
        EXPECT_EQ(c["totalLessonCount"].integer(), lessons[code]) << "课次, all of them";
        EXPECT_EQ(c["hasOutLessonCount"].integer(), held[code]) << "课次, those before today";
    }
}

TEST_F(DemoSchoolWalkTest, TheStudentsTeachersAreTheTeachersOfHerClassesWhomHerLessonsName) {
    // Gives "code name" texts sorted by peopleIn(), and with an empty code the teachers of all her
    // classes.
    auto teachersOf = [this](const std::string& classCode) {
        return peopleIn(rowsAsked([classCode](KAVOEngine& e, Done d) {
            e.gainMyTeacherList(kCode, classCode, itemDone(d), ignored());
        }));
    };
    std::map<std::string, std::string> named;
    for (const Value& lesson : rowsAsked([](KAVOEngine&e, Done d) {
             e.gainStudentLessonEntityListWithSchoolID(kSchool, kCode, itemDone(d), ignored());
         }))
        named[lesson["ClassCode"].string()] = lesson["Teachers"].string();
    std::set<std::string> ofHerClasses;
    for (const Value& c : studentClasses()) {
        std::string code = c["code"].string();
        std::vector<std::string> teachers = teachersOf(code);
        EXPECT_FALSE(teachers.empty()) << code;
        std::string names;
        for (const std::string& teacher : teachers) {
            ofHerClasses.insert(teacher);
            // Cuts off the code up to the first space and joins the names with commas in the order
            // of the codes. "T1 A" and "T2 B" give "A,B", so lessons that wrote "B,A" would fail.
            names += (names.empty() ? "" : ",") + teacher.substr(teacher.find(' ') + 1);
        }
        EXPECT_EQ(named[code], names) << code << "'s lessons name its teachers";
    }
    std::vector<std::string> mine = teachersOf("");
    // Compared as sets, as a teacher of two of her classes is met twice in the loop above.
    EXPECT_EQ(std::set<std::string>(mine.begin(), mine.end()), ofHerClasses) << "我的老师";
}

TEST_F(DemoSchoolWalkTest, EveryClassOfferedIsOnThePagesOfTheTeachersItNamesUnderTheStatusItsDaysGive) {
    // Offers name their teachers by name only, so this map is the way back to the code that a
    // teacher's page is asked by.
    std::map<std::string, std::string> codeOfTeacher;
    for (const Value& teacher :
         rowsAsked([](KAVOEngine&e, Done d) { e.gainMyTeacherList(kCode, "", itemDone(d), ignored()); }))
        codeOfTeacher[teacher["name"].string()] = teacher["code"].string();
    ASSERT_FALSE(codeOfTeacher.empty());
    // By the list's name (teacher and status), the classes a teacher's page and the cart's picker show.
    std::map<std::string, std::set<std::string>> onPages;
    // Builds the same list names each time it is called, which lets the second loop find in
    // `onPages` what the first one stored. It must be given a name the map holds, as operator[]
    // would otherwise add one with an empty code.
    auto pagesOf = [&codeOfTeacher](const std::string& name) {
        return teacherClassLists(Value::Dictionary{{"name", name}, {"code", codeOfTeacher[name]}});
    };
    for (const auto& [name, code] : codeOfTeacher) {
        for (const Walked& page : pagesOf(name)) {
            for (const Value& row : rowsAsked(page.call))
                onPages[page.name].insert(row["ClassCode"].string());
        }
    }
    for (const auto& [list, rows] : offerLists()) {
        SCOPED_TRACE(list);
        for (const Value& row : rows) {
            std::string code = row["ClassCode"].string();
            std::string status = statusByDays(row);
            // No offer may be finished, which fits the pages, as they are asked only for the
            // statuses "0" and "2".
            EXPECT_NE(status, "1") << code << " is offered after its last day";
            EXPECT_EQ(row["ClassStatus"].string(), status) << code << " from " << row["BeginDate"].string();
            std::string names = row["TeacherNames"].string();
            // Splits at the commas. For "A,B" the first turn takes "A" and goes on at 2, the
            // second finds no comma, takes "B" up to the end at 3 and moves to 4, which ends the
            // loop. An empty text gives one empty name, which is skipped below.
            for (size_t from = 0; from <= names.size();) {
                size_t comma = std::min(names.find(',', from), names.size());
                std::string name = names.substr(from, comma - from);
                from = comma + 1;
                // Teachers who do not teach her are passed over, since their codes are not known
                // here and their pages were not asked for.
                if (!codeOfTeacher.contains(name)) continue;
                for (const Walked& page : pagesOf(name)) {
                    // Picks two of the teacher's four lists, the page and the picker of that
                    // status, and the class has to be on both.
                    if (page.name.ends_with("status " + status))
                        EXPECT_TRUE(onPages[page.name].contains(code)) << code << " on " << page.name;
                }
            }
        }
    }
}

// Follows each comment notice to the comments on its item, and looks up the portrait of everybody
// named on the way.
TEST_F(DemoSchoolWalkTest, EveryoneANoticeOrACommentNamesHasOnePortraitThatIsServed) {
    HttpSessionManager http;
    // By name, the ids a person is named by and the portrait the avatar service gives.
    std::map<std::string, std::map<std::string, std::string>> people;
    // The ASSERT inside leaves only this lambda, so after a missing portrait the test goes on with
    // the next person.
    auto note = [&](const std::string& name, const std::string& id, const std::string& where) {
        std::optional<std::string> portrait = engine.getPortraitUrl(id);
        ASSERT_TRUE(portrait) << name << " (" << id << ") in " << where << " has no portrait";
        HttpResponse picture = http.synchronousGET(*portrait);
        EXPECT_EQ(picture.status, 200) << *portrait;
        EXPECT_TRUE(picture.contentType.starts_with("image/")) << *portrait;
        // Keyed by name and then by id, so one person found under two ids has two entries, which
        // the last loop reports.
        people[name][id] = *portrait;
    };
    std::vector<Value> notices = commentNotices();
    for (const Value& content : notices) {
        note(content["name"].string(), content["uid"].string(), "a notice");
        std::string resource = content["resId"].string();
        auto comments = ask([&](KAVOEngine& e, Done d) {
            e.gainCommentListWithSourceID(resource, content["sourceType"].string(), "class", "0", "1", "10",
                                          listDone(d), ignored());
        });
        ASSERT_TRUE(comments);
        for (const Value& comment : rowsOf(comments->payload))
            note(comment["UserName"].string(), comment["UserId"].string(), "the comments on " + resource);
    }
    // Without notices the loops above and below would have nothing to check and the test would
    // pass.
    EXPECT_FALSE(notices.empty());
    for (const auto& [name, ids] : people) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ids.size(), 1u) << "one id, the same in a notice and a comment";
        for (const auto& [id, portrait] : ids) EXPECT_EQ(portrait, ids.begin()->second);
    }
}

TEST_F(DemoSchoolWalkTest, ANoticesCommentIsOneOfItsItemsComments) {
    std::vector<Value> notices = commentNotices();
    for (const Value& content : notices) {
        SCOPED_TRACE(content["commentContent"].string());
        std::vector<Value> comments = rowsAsked([&](KAVOEngine& e, Done d) {
            // Uses the notice's own item, kind and owner for the ask, so a notice that points to
            // the wrong place finds no match.
            e.gainCommentListWithSourceID(content["resId"].string(), content["sourceType"].string(),
                                          content["sourceAttr"].string(), "0", "1", kEverything, listDone(d),
                                          ignored());
        });
        // One single comment has to match in text, author's id and author's name. Three comments
        // that match in one point each are not enough.
        EXPECT_TRUE(std::any_of(comments.begin(), comments.end(), [&](const Value& comment) {
            return comment["Comment"] == content["commentContent"] && comment["UserId"] == content["uid"] &&
                   comment["UserName"] == content["name"];
        })) << "the comments on " << content["resourceName"].string();
    }
    EXPECT_FALSE(notices.empty());
}

// Opens the cart page in the web view and reads the orders over a separate HTTP session, so the
// school has to know the student by something other than the view's session.
TEST_F(DemoSchoolWalkTest, TheOrdersBelongToTheStudentWhicheverRunOfTheAppAsks) {
    std::vector<std::string> cart =
        pageText(EnrolmentSite::cartPageRequest({"C1701"}, kSchool, kCode, "KAVO", "iOS"));
    ASSERT_FALSE(cart.empty());
    // Asked from the school so that the fee and the name in the expected line are not written down
    // here.
    Value offer = payloadAsked(
        [](KAVOEngine& e, Done d) { e.getClassDetailByClassCode("C1701", kSchool, itemDone(d), ignored()); });
    // A later run keeps none of this run's cookies.
    HttpResponse orders = HttpSessionManager().synchronousGET(EnrolmentSite::url("/NrvB/Order/OrderList"));
    // Searches the raw page and not its visible text, so the whole order line has to stand in the
    // HTML without markup in between.
    EXPECT_NE(orders.body.find(cartLine(offer) + " 待付款"), std::string::npos) << orders.body;
}
