#include "support/DemoSchoolFavourites.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "support/DemoSchool.h"
#include "support/DemoSchoolClassNames.h"
#include "support/DemoSchoolPlayback.h"
#include "support/DemoSchoolReplies.h"
#include "support/SchoolServices.h"

namespace {

using DemoSchoolReplies::course;
using DemoSchoolReplies::daysFromNow;
using DemoSchoolReplies::signedCourse;
using SchoolServices::kIndexPath;

struct Favourite {
    Value::Dictionary row;
    bool ofClass;
};

std::vector<Favourite> favourites() {
    Value::Dictionary classDocument{{"FileStoreId", 9001},
                                    {"FileId", "401"},
                                    {"FileName", DemoSchool::className("C1601") + "讲义"},
                                    {"FileType", 1},
                                    {"FileExt", "pdf"},
                                    {"Attribute", "class"},
                                    {"ClassCode", "C1601"},
                                    {"ClassName", DemoSchool::className("C1601")},
                                    {"ResourcePath", "/class/C1601"},
                                    {"SystemName", "m401"},
                                    {"CreatedDate", daysFromNow(-3)},
                                    {"ViewCount", 12},
                                    {"IsView", 1}};
    Value::Dictionary channelAudio{{"FileStoreId", 9002},
                                   {"FileId", "7201"},
                                   {"FileName", "英语听力精练"},
                                   {"FileType", 1},
                                   {"FileExt", "mp3"},
                                   {"Attribute", "subscription"},
                                   {"SubscribedName", "英语听说订阅号"},
                                   {"SubscriberCode", "SUB02"},
                                   {"SubscribedFileId", 8201},
                                   {"KeyColor", "4"},
                                   {"KeyWord", "高英"},
                                   {"ResourcePath", "/subscription/SUB02"},
                                   {"SystemName", "s7201"},
                                   {"CreatedDate", daysFromNow(-2)},
                                   {"ViewCount", 30},
                                   {"IsView", 0}};
    Value::Dictionary channelVideo{{"FileStoreId", 9003},
                                   {"FileId", "607"},
                                   {"FileName", "受力分析专题"},
                                   {"FileType", 2},
                                   {"FileExt", "mp4"},
                                   {"Attribute", "subscription"},
                                   {"SubscribedName", "物理名师订阅号"},
                                   {"SubscriberCode", "SUB01"},
                                   {"SubscribedFileId", 8101},
                                   {"VideoId", "cc-607"},
                                   {"KeyColor", "2"},
                                   {"KeyWord", "高物"},
                                   {"CreatedDate", daysFromNow(-1)},
                                   {"ViewCount", 56},
                                   {"IsView", 0}};
    Value::Dictionary classTest{{"FileStoreId", 9004},
                                {"FileId", "404"},
                                {"FileName", DemoSchool::className("C1601") + "单元测试"},
                                {"FileType", 3},
                                {"Attribute", "class"},
                                {"ClassCode", "C1601"},
                                {"ClassName", DemoSchool::className("C1601")},
                                {"CreatedDate", daysFromNow(-5)},
                                {"EndDate", daysFromNow(20)},
                                {"IsView", 0}};
    std::vector<Favourite> list{
        {classDocument, true}, {channelAudio, false}, {channelVideo, false}, {classTest, true}};
    for (Favourite& favourite : list) {
        favourite.row["HasStored"] = 1;
        favourite.row["StoredCount"] = 3;
        favourite.row["SchoolId"] = 1;
    }
    return list;
}

// Which favourites each account has taken away, by file id.
class RemovalBook {
public:
    bool removed(const std::string& userId, const std::string& fileId) const {
        std::lock_guard lock(mutex_);
        auto found = removed_.find(userId);
        return found != removed_.end() && found->second.count(fileId) > 0;
    }
    void set(const std::string& userId, const std::string& fileId, bool removed) {
        std::lock_guard lock(mutex_);
        if (removed) {
            removed_[userId].insert(fileId);
        } else {
            removed_[userId].erase(fileId);
        }
    }

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::set<std::string>> removed_;
};

// The ids an account's requests may carry: its user id or its chat id.
struct AccountIds {
    std::set<std::string> bound;
    std::set<std::string> unbound;
};

AccountIds accountIds(const FakeSchoolServer& server) {
    SchoolStudent bound = DemoSchool::boundStudent(server);
    SchoolStudent unbound = DemoSchool::unboundStudent(server);
    return {{bound.userId(), bound.chatId()}, {unbound.userId(), unbound.chatId()}};
}

// The account's favourites whose name holds the request's text, one page of them.
Value favouritePage(const RecordedRequest& request, const RemovalBook& book, const AccountIds& ids) {
    std::string userId = request.field("userId").value_or("");
    std::string name = request.field("name").value_or("");
    bool bound = ids.bound.count(userId) > 0;
    bool known = bound || ids.unbound.count(userId) > 0;
    std::vector<Value> matching;
    for (const Favourite& favourite : favourites()) {
        if (!known || (favourite.ofClass && !bound)) continue;
        if (book.removed(userId, favourite.row.at("FileId").string())) continue;
        if (favourite.row.at("FileName").string().find(name) == std::string::npos) continue;
        matching.push_back(Value(favourite.row));
    }
    int64_t index = std::max<int64_t>(1, Value(request.field("pageIndex").value_or("1")).integer());
    int64_t size = std::clamp<int64_t>(Value(request.field("pageSize").value_or("10")).integer(), 1, 100);
    Value::Array page;
    for (int64_t i = (index - 1) * size; i < static_cast<int64_t>(matching.size()) && i < index * size; ++i)
        page.push_back(matching[static_cast<size_t>(i)]);
    return page;
}

}  // namespace

namespace DemoSchool {

void seedFavourites(FakeSchoolServer& server, const ItemCounts& counts) {
    for (const Favourite& favourite : favourites()) {
        const Value::Dictionary& row = favourite.row;
        if (row.at("FileType").integer() != 1) continue;
        serveStudyFile(server, row.at("ResourcePath").string(), row.at("SystemName").string(),
                       row.at("FileExt").string(), row.at("FileName").string());
    }
    auto book = std::make_shared<RemovalBook>();
    server.reply(kIndexPath, "GetFileStoreListByUserId",
                 signedCourse([book, ids = accountIds(server), counts](const RecordedRequest& request) {
                     return course(
                         counts.rows(favouritePage(request, *book, ids), "", "FileId", request, "PraiseCount"));
                 }));
    server.reply(kIndexPath, "DeleteFileStore", signedCourse([book](const RecordedRequest& request) {
                     book->set(request.field("userid").value_or(""), request.field("id").value_or(""), true);
                     return course(Value());
                 }));
    server.reply(kIndexPath, "AddFileStore", signedCourse([book](const RecordedRequest& request) {
                     book->set(request.field("userid").value_or(""), request.field("fileid").value_or(""),
                               false);
                     return course(Value());
                 }));
}

}  // namespace DemoSchool
