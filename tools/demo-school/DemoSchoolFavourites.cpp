/*
 * Answers the app's requests to list, add and remove an account's favourites, and tells other
 * lists who keeps an item. The constructor turns each study row and channel file into a ready
 * favourite row, keyed by file type and id, and that catalogue does not change afterwards. What
 * changes is the accounts' lists and the number counter, so page, marks and set take the mutex
 * before they touch them. The object must already be owned by a shared_ptr when serve is called,
 * because the handlers hold on to it through shared_from_this.
 */
#include "demo-school/DemoSchoolFavourites.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "demo-school/DemoSchoolReplies.h"
#include "demo-school/SchoolServices.h"

namespace {

using DemoSchoolReplies::askingAccount;
using DemoSchoolReplies::course;
using DemoSchoolReplies::pageOfRows;
using DemoSchoolReplies::signedCourse;
using SchoolServices::kIndexPath;

// An item the school's accounts start with, by its list's type and id.
struct Seeded {
    // True for a class's item, which only the bound account starts with; false for a channel's,
    // which both accounts start with.
    bool ofClass;
    const char* key;
};

// Kept in this order, so the first entry heads the bound account's list at the start; the unbound
// account gets "1/602" and "2/607".
const Seeded kSeeded[] = {{true, "1/504"}, {false, "1/602"}, {false, "2/607"}, {true, "3/805"}};

constexpr int64_t kTestFileType = 3;

// The type is part of the key because items of different types may share an id: type "2" and id
// "607" give "2/607".
std::string favouriteKey(const std::string& sourceType, const std::string& sourceId) {
    return sourceType + "/" + sourceId;
}

// What a favourite shows of a channel's file, under the favourites' keys. Its date is the item's
// publication, as every favourite's.
Value::Dictionary favouriteOfChannelFile(const Value& item) {
    // page reads "Attribute" to tell a channel's row from a class's, so the two row builders must
    // keep different values there.
    Value::Dictionary row{{"Attribute", "subscription"},
                          {"FileId", item["FileId"].string()},
                          {"CreatedDate", item["ShareTime"]},
                          {"FileName", item["FileName"]},
                          {"FileType", item["FileType"]},
                          {"ViewCount", item["ViewCount"]},
                          {"IsView", item["IsView"]},
                          {"SchoolId", DemoSchoolReplies::kSchoolId},
                          {"SubscriberCode", item["SubscribCode"]},
                          {"SubscribedName", item["Name"]},
                          {"SubscribedFileId", item["SubScriberFileId"]},
                          {"KeyColor", item["KeyColor"].string()},
                          {"KeyWord", item["KeyWord"]}};
    // A type other than 1 or 2 is shown as a test, with an end date and no file or video fields.
    switch (item["FileType"].integer()) {
        case 1:
            row["FileExt"] = item["ExtenName"];
            row["ResourcePath"] = item["FilePath"];
            row["SystemName"] = item["SystemName"];
            break;
        case 2:
            // The video host's id, as the video's details give it.
            row["VideoId"] = "cc-" + item["FileId"].string();
            break;
        default:
            row["EndDate"] = item["EndDate"];
    }
    return row;
}

// What a favourite shows of an item of the study lists: resources ("1"), videos ("2") and tests
// ("3") of the student's classes.
Value::Dictionary favouriteOfStudyItem(const Value& item, int fileType) {
    Value::Dictionary row{{"Attribute", "class"},
                          {"ClassCode", item["ClassCode"]},
                          {"ClassName", item["ClassName"]},
                          {"CreatedDate", item["CreateTime"]},
                          {"FileType", fileType},
                          {"ViewCount", item["ViewCount"]},
                          {"SchoolId", DemoSchoolReplies::kSchoolId}};
    switch (fileType) {
        case 1:
            row["FileId"] = item["ResourceId"].string();
            row["FileName"] = item["ResourceName"];
            row["FileExt"] = item["ResourceExtension"];
            // The resource's file is at "/Resources/files/<id>.<extension>".
            row["ResourcePath"] = "/";
            row["SystemName"] = item["ResourceId"].string();
            // Resources and tests call this flag IsRead where videos have IsView; all three end up
            // under the one key that page may overwrite.
            row["IsView"] = item["IsRead"].integer();
            break;
        case 2:
            row["FileId"] = item["VideoId"];
            row["FileName"] = item["VideoName"];
            row["VideoId"] = "cc-" + item["VideoId"].string();
            // The id its view log takes, the class's record of the video.
            row["SubscribedFileId"] = item["ClassVideoId"].integer();
            row["IsView"] = item["IsView"];
            break;
        default:
            row["FileId"] = item["ExamId"];
            row["FileName"] = item["ExamName"];
            row["EndDate"] = item["EndDate"];
            row["IsView"] = item["IsRead"].integer();
    }
    return row;
}

}  // namespace

DemoSchoolFavourites::DemoSchoolFavourites(const Items& items, const std::string& bound,
                                           const std::string& unbound, std::shared_ptr<const KnownAccounts> accounts)
    : accounts_(std::move(accounts)) {
    // Each list is paired with the field that holds its id and with its type number, so a test
    // whose ExamId is 805 is filed under "3/805".
    for (const auto& [rows, idKey, fileType] :
         {std::tuple{&items.resources, "ResourceId", 1}, std::tuple{&items.videos, "VideoId", 2},
          std::tuple{&items.tests, "ExamId", 3}}) {
        for (const Value& row : *rows) {
            int64_t handInId = fileType == kTestFileType ? row["SourceId"].integer() : 0;
            items_.emplace(favouriteKey(std::to_string(fileType), row[idKey].string()),
                           Item{favouriteOfStudyItem(row, fileType), row["StoredCount"].integer(), handInId});
        }
    }
    for (const Value& row : items.channelFiles) {
        // Zero means that the favourite has no hand-in number to take over and is numbered from
        // the counter.
        int64_t handInId = row["FileType"].integer() == kTestFileType ? row["SubScriberFileId"].integer() : 0;
        // emplace leaves an existing entry alone, so a channel file with the type and id of a
        // study item already filed does not replace it.
        items_.emplace(favouriteKey(row["FileType"].string(), row["FileId"].string()),
                       Item{favouriteOfChannelFile(row), row["StoredCount"].integer(), handInId});
    }
    for (const Seeded& seeded : kSeeded) {
        // Must come after both loops have filled the catalogue, since newFileStoreId looks the key
        // up with at(), which throws for a missing one.
        if (!items_.contains(seeded.key)) continue;
        // Both accounts share the record's number. With all four items present, "1/504", "1/602"
        // and "2/607" get 9001 to 9003, and the test takes its source id if that is not 0.
        Kept kept{seeded.key, newFileStoreId(seeded.key)};
        kept_[bound].push_back(kept);
        if (!seeded.ofClass) kept_[unbound].push_back(kept);
    }
}

// Takes no lock itself: marks calls it with the mutex held, and a std::mutex must not be locked
// twice by one thread.
bool DemoSchoolFavourites::keeps(const std::string& account, const std::string& key) const {
    auto kept = kept_.find(account);
    return kept != kept_.end() &&
           std::any_of(kept->second.begin(), kept->second.end(), [&](const Kept& k) { return k.key == key; });
}

std::optional<DemoSchoolFavourites::Marks> DemoSchoolFavourites::marks(const std::string& sourceType,
                                                                       const std::string& sourceId,
                                                                       const std::string& account) const {
    std::string key = favouriteKey(sourceType, sourceId);
    std::lock_guard lock(mutex_);
    auto item = items_.find(key);
    if (item == items_.end()) return std::nullopt;
    // Starts from the count the item's own list gave and adds one for each account here that keeps
    // it: 12 with two keepers makes 14.
    int64_t keepers = item->second.others;
    for (const auto& [keeper, kept] : kept_) keepers += keeps(keeper, key) ? 1 : 0;
    return Marks{keepers, keeps(DemoSchoolReplies::accountOf(account), key)};
}

// A test gets the same number each time it is added, while a document or video gets a fresh one.
int64_t DemoSchoolFavourites::newFileStoreId(const std::string& key) {
    int64_t handInId = items_.at(key).handInId;
    return handInId != 0 ? handInId : nextFileStoreId_++;
}

// The asking account's favourites whose name holds the request's text, one page of them.
Value DemoSchoolFavourites::page(const RecordedRequest& request, const DemoSchool::HandIns& handIns) const {
    std::string account = askingAccount(request);
    // A request without a name searches for empty text, which is found in every file name, so
    // nothing is filtered out.
    std::string name = request.field("name").value_or("");
    std::vector<Value> matching;
    {
        // Held while rows are gathered and released before paging. handedIn runs under it, so that
        // call must not come back into this object.
        std::lock_guard lock(mutex_);
        auto kept = kept_.find(account);
        for (const Kept& favourite : kept == kept_.end() ? std::vector<Kept>{} : kept->second) {
            const Item& item = items_.at(favourite.key);
            // A copy, because the record number and the done mark belong to the asking account
            // while the catalogue's row serves all accounts.
            Value::Dictionary row = item.row;
            if (row.at("FileName").string().find(name) == std::string::npos) continue;
            row["FileStoreId"] = favourite.fileStoreId;
            // A channel test's hand-in is a view of its file: the counts mark that one.
            if (row.at("Attribute").string() == "class" && item.handInId != 0 &&
                handIns.handedIn(std::to_string(item.handInId)))
                row["IsView"] = 1;
            matching.push_back(Value(row));
        }
    }
    return pageOfRows(matching, request, "pageIndex", "pageSize");
}

bool DemoSchoolFavourites::set(const std::string& account, const std::string& key, bool kept) {
    std::lock_guard lock(mutex_);
    // Checked before kept_[account] would create an empty list, and it also guarantees that at()
    // in newFileStoreId finds the key.
    if (!items_.contains(key)) return false;
    std::vector<Kept>& favourites = kept_[account];
    // Erasing first keeps an item from standing twice: adding one already kept moves it to the
    // front. Removing one that is not kept changes nothing and still returns true.
    std::erase_if(favourites, [&](const Kept& k) { return k.key == key; });
    if (kept)
        favourites.insert(favourites.begin(), {key, newFileStoreId(key)});
    return true;
}

void DemoSchoolFavourites::serve(FakeSchoolServer& server, const DemoSchool::ItemCounts& counts,
                                 std::shared_ptr<const DemoSchool::HandIns> handIns) {
    auto self = shared_from_this();
    server.reply(
        kIndexPath, "GetFileStoreListByUserId",
        signedCourse([self, counts, handIns](const RecordedRequest& request) {
            return course(counts.rows(self->page(request, *handIns), "", "FileId", request, "PraiseCount"));
        }));
    // Both name the favourite by its item's type and id.
    auto keeping = [self](const char* idField, bool kept) {
        // idField is captured as a bare pointer, which stays valid because the callers below pass
        // string literals.
        return signedCourse([self, idField, kept](const RecordedRequest& request) {
            std::string key =
                favouriteKey(request.field("filetype").value_or(""), request.field(idField).value_or(""));
            // Comes before set, which would otherwise start a list for an unknown account.
            if (!self->accounts_->contains(askingAccount(request))) return course(Value(), 0, "用户不存在");
            if (!self->set(askingAccount(request), key, kept)) return course(Value(), 0, "文件不存在");
            return course(Value());
        });
    };
    // Removal reads the item's id from "id" and adding from "fileid"; the key they build is the
    // same.
    server.reply(kIndexPath, "DeleteFileStore", keeping("id", false));
    server.reply(kIndexPath, "AddFileStore", keeping("fileid", true));
}
