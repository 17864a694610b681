/*
 * Records which account opened which item and lays that over list rows. The logs identify an item
 * by different ids than the rows do, so both sides are turned into the same prefixed keys: read()
 * writes under a key, and marked() looks up the keys that keysOf derives from a row. The known ids
 * and the test mapping are filled in the constructor and not changed afterwards, so they are read
 * without the lock; the mutex guards the readers and the openings.
 */
#include "demo-school/DemoSchoolReads.h"

#include <utility>

#include "demo-school/DemoSchoolReplies.h"
#include "demo-school/SchoolServices.h"

namespace {

using DemoSchoolReplies::accountOf;
using DemoSchoolReplies::course;
using DemoSchoolReplies::outcome;
using DemoSchoolReplies::signedCourse;

// The prefixes keep equal numbers apart: "class/12", "subscription/12" and "video/12" are three
// items.
std::string classKey(const std::string& id) {
    return "class/" + id;
}

std::string channelKey(const std::string& id) {
    return "subscription/" + id;
}

std::string videoKey(const std::string& classVideoId) {
    return "video/" + classVideoId;
}

// The view log's record of a class video watched.
constexpr int64_t kViewHistoryId = 8801;
constexpr int64_t kVideoFileType = 2;
constexpr int64_t kTestFileType = 3;

// The ids under which the logs name the item of a row: a study list's resource by its resource
// id, a class video by its class's record of it, a channel's file by its channel file id, a
// favourite by what its item's list names, a class material by its file id (its audio by its
// publication record, its video by the class's record).
std::vector<std::string> keysOf(const Value& row) {
    // The order of these tests matters: a channel row can also have a "SourceId" and a "FileType",
    // and must be recognised before they are looked at.
    if (row.contains("SubScriberFileId")) return {channelKey(row["SubScriberFileId"].string())};
    if (row.contains("ResourceId")) return {classKey(row["ResourceId"].string())};
    if (row.contains("ClassVideoId")) return {videoKey(row["ClassVideoId"].string())};
    if (row.contains("SubscribedFileId")) {
        std::string id = row["SubscribedFileId"].string();
        return {row["Attribute"].string() == "class" ? videoKey(id) : channelKey(id)};
    }
    // A row without a known id has no keys, so marked() returns it unchanged.
    if (!row.contains("FileId")) return {};
    if (row["FileType"].integer() == kVideoFileType) return {videoKey(row["SourceId"].string())};
    std::vector<std::string> keys{classKey(row["FileId"].string())};
    // The class read log may name the material by either id, so a row looks under both.
    if (row.contains("SourceId")) keys.push_back(classKey(row["SourceId"].string()));
    return keys;
}

}  // namespace

DemoSchoolReads::DemoSchoolReads(std::string studentCode, std::string account,
                                 std::shared_ptr<const KnownAccounts> accounts, const std::vector<Value>& items)
    : studentCode_(std::move(studentCode)), account_(std::move(account)), accounts_(std::move(accounts)) {
    for (const Value& row : items) {
        for (const char* idKey : {"ResourceId", "FileId", "SourceId", "SubScriberFileId", "SubscribedFileId"}) {
            if (row.contains(idKey)) ids_.insert(row[idKey].string());
        }
        // Lets read() turn the source id a test is opened by into the id its row is looked up
        // under.
        if (row.contains("SubScriberFileId") && row["FileType"].integer() == kTestFileType)
            channelFileOfTest_[row["SourceId"].string()] = row["SubScriberFileId"].string();
    }
}

// Give it a row as the list holds it: the openings are added to its "ViewCount", so marking a
// marked row would add them again.
Value DemoSchoolReads::marked(Value row, const std::string& account) const {
    std::lock_guard lock(mutex_);
    bool read = false;
    int64_t openings = 0;
    for (const std::string& key : keysOf(row)) {
        auto readers = readers_.find(key);
        read = read || (readers != readers_.end() && readers->second.contains(accountOf(account)));
        auto opened = openings_.find(key);
        // Openings are summed over the row's keys: 2 under its file id and 1 under its source id
        // turn a "ViewCount" of 40 into 43.
        openings += opened == openings_.end() ? 0 : opened->second;
    }
    // read() stores the reader and the opening together, so without openings nobody has read the
    // item either.
    if (openings == 0) return row;
    row.set("ViewCount", row["ViewCount"].integer() + openings);
    for (const char* readKey : {"IsRead", "IsView"}) {
        // Other accounts see the raised view count but not the read mark, and a row gets no flag
        // it did not have.
        if (read && row.contains(readKey)) row.set(readKey, 1);
    }
    return row;
}

// For any code but the bound student's the row comes back as it is.
Value DemoSchoolReads::markedForStudent(Value row, const std::string& studentCode) const {
    return studentCode == studentCode_ ? marked(std::move(row), account_) : row;
}

std::string DemoSchoolReads::read(const std::string& account, const std::string& id, bool ofChannel) {
    if (!ids_.contains(id)) return "文件不存在";
    if (!ofChannel) return read(account, classKey(id));
    auto test = channelFileOfTest_.find(id);
    // A test's source id is replaced by its channel file id; any other id is used as it came.
    return read(account, channelKey(test == channelFileOfTest_.end() ? id : test->second));
}

// Locks the mutex itself, so callers must not hold it. Opening an item again leaves its readers as
// they are but adds another view.
std::string DemoSchoolReads::read(const std::string& account, const std::string& key) {
    if (!accounts_->contains(account)) return "用户不存在";
    std::lock_guard lock(mutex_);
    readers_[key].insert(accountOf(account));
    ++openings_[key];
    return {};
}

void DemoSchoolReads::serve(FakeSchoolServer& server) {
    auto self = shared_from_this();
    server.reply("/Resource", "AddResourceReadStatusLog",
                 signedCourse([self](const RecordedRequest& request) {
                     // A request without the field is refused too, as an absent value equals no
                     // code.
                     if (request.field("studentcode") != self->studentCode_)
                         return course(Value(), 0, "学员号不存在");
                     return outcome(self->read(self->account_, request.field("resid").value_or(""), false));
                 }));
    server.reply(SchoolServices::kSubscribPath, "AddSubScriberFileViewHistory",
                 signedCourse([self](const RecordedRequest& request) {
                     // This log names the account itself, so other known accounts can be recorded
                     // here, not just the bound student's.
                     return outcome(
                         self->read(request.field("userId").value_or(""), request.field("subFileId").value_or(""), true));
                 }));
}

void DemoSchoolReads::serveViews(FakeSchoolServer& server, std::set<std::string> classVideoIds) {
    server.reply("/ClassVideo", "AddViewHistory",
                 signedCourse([self = shared_from_this(), ids = std::move(classVideoIds)](
                                  const RecordedRequest& request) {
                     if (request.field("studentCode") != self->studentCode_)
                         return course(Value(), 0, "学员号不存在");
                     std::string id = request.field("classVideoId").value_or("");
                     // "ClassVideoId" is not among the ids the constructor collects, so the check
                     // is made against the set given here, and the key goes straight to the
                     // overload that does not look at `ids_`.
                     if (!ids.contains(id)) return course(Value(), 0, "视频不存在");
                     std::string refusal = self->read(self->account_, videoKey(id));
                     if (!refusal.empty()) return course(Value(), 0, refusal);
                     // Every accepted view answers with the same record id.
                     return course(Value(kViewHistoryId));
                 }));
}
