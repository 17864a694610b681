/*
 * Builds a fixed set of favourites out of the class materials' and channel files' rows, then
 * answers the course service's list, removal and adding requests from it. The constructor fills
 * `favourites_` once; after that only `removed_` changes, a set of removed keys for each account.
 * `set` writes it, and `marks` and `page` read it through `keeps`, each under the same mutex. Item
 * lists can ask `marks` for their counts, so a removal shows there as well as in the favourites'
 * own list.
 */
#include "support/DemoSchoolFavourites.h"

#include <algorithm>
#include <utility>

#include "support/DemoSchoolReplies.h"
#include "support/SchoolServices.h"

namespace {

using DemoSchoolReplies::askingAccount;
using DemoSchoolReplies::course;
using DemoSchoolReplies::signedCourse;
using SchoolServices::kIndexPath;

// An item kept, by its list's id, and how long ago.
struct Kept {
    // Decides both which list `fileId` is looked up in and whether the unbound account has the
    // favourite too.
    bool ofClass;
    const char* fileId;
    // Only shown in the row: removing and adding find a favourite by its key, not by this number.
    int64_t fileStoreId;
    double daysAgo;
};

// The list page keeps this order, since nothing sorts the favourites later.
const Kept kKept[] = {
    {true, "401", 9001, 3}, {false, "602", 9002, 2}, {false, "607", 9003, 1}, {true, "404", 9004, 5}};

// The slash keeps the two parts apart: type 1 with id 23 gives "1/23", type 12 with id 3 gives
// "12/3". `marks` joins its arguments in the same way by hand, so the two must change together.
std::string favouriteKey(const Value& sourceType, const Value& sourceId) {
    return sourceType.string() + "/" + sourceId.string();
}

// What a favourite shows of its item, under the favourites' keys; the item's kind decides which.
Value::Dictionary favouriteOf(const Value& item, bool ofClass) {
    Value::Dictionary row{{"FileId", item["FileId"].string()},
                          {"FileName", item["FileName"]},
                          {"FileType", item["FileType"]},
                          {"ViewCount", item["ViewCount"]},
                          {"IsView", item["IsView"]},
                          {"SchoolId", DemoSchoolReplies::kSchoolId}};
    // The item's keys are spelt differently from the favourite's, "SubscribCode" against
    // "SubscriberCode" for one, so each is copied by name.
    if (ofClass) {
        row["Attribute"] = "class";
        row["ClassCode"] = item["ClassCode"];
        row["ClassName"] = item["className"];
    } else {
        row["Attribute"] = "subscription";
        row["SubscriberCode"] = item["SubscribCode"];
        row["SubscribedName"] = item["Name"];
        row["SubscribedFileId"] = item["SubScriberFileId"];
        row["KeyColor"] = item["KeyColor"].string();
        row["KeyWord"] = item["KeyWord"];
    }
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
        // Any other type, tests among them, shows only when it ends.
        default:
            row["EndDate"] = item["EndDate"];
    }
    return row;
}

}  // namespace

DemoSchoolFavourites::DemoSchoolFavourites(const std::vector<Value>& classMaterials,
                                           const std::vector<Value>& channelFiles, std::string bound,
                                           std::string unbound)
    : bound_(std::move(bound)), unbound_(std::move(unbound)) {
    for (const Kept& kept : kKept) {
        const std::vector<Value>& items = kept.ofClass ? classMaterials : channelFiles;
        // Ids are compared as text, so it makes no difference whether a list holds them as numbers
        // or strings.
        auto item = std::find_if(items.begin(), items.end(),
                                 [&](const Value& row) { return row["FileId"].string() == kept.fileId; });
        // An id its list lacks gives no favourite, and the others are still made.
        if (item == items.end()) continue;
        Value::Dictionary row = favouriteOf(*item, kept.ofClass);
        row["FileStoreId"] = kept.fileStoreId;
        // Worked out once here, so the date stays the same however often the list is asked for.
        row["CreatedDate"] = DemoSchoolReplies::daysFromNow(-kept.daysAgo);
        // The item's own "StoredCount" is taken as the number of other keepers, before either demo
        // account is added.
        favourites_.push_back({row, favouriteKey((*item)["FileType"], (*item)["FileId"]), kept.ofClass,
                               (*item)["StoredCount"].integer()});
    }
}

// Reads `removed_` without locking, so the caller must hold `mutex_`. Locking here as well would
// deadlock, as the mutex is not recursive.
bool DemoSchoolFavourites::keeps(const std::string& account, const Favourite& favourite) const {
    // The bound account is given every favourite, the unbound one just those from channels, and
    // other accounts none.
    bool given = account == bound_ || (account == unbound_ && !favourite.ofClass);
    auto removed = removed_.find(account);
    return given && (removed == removed_.end() || !removed->second.contains(favourite.key));
}

std::optional<DemoSchoolFavourites::Marks> DemoSchoolFavourites::marks(const std::string& sourceType,
                                                                       const std::string& sourceId,
                                                                       const std::string& account) const {
    std::lock_guard lock(mutex_);
    for (const Favourite& favourite : favourites_) {
        if (favourite.key != sourceType + "/" + sourceId) continue;
        // With a stored count of 4, a channel item kept by both accounts gives 6, and 5 once one
        // of them removes it. A class item reaches 5 at most, as the unbound account is never
        // given it.
        int64_t keepers =
            favourite.others + (keeps(bound_, favourite) ? 1 : 0) + (keeps(unbound_, favourite) ? 1 : 0);
        return Marks{keepers, keeps(account, favourite)};
    }
    return std::nullopt;
}

// The asking account's favourites whose name holds the request's text, one page of them.
Value DemoSchoolFavourites::page(const RecordedRequest& request) const {
    std::string account = askingAccount(request);
    std::string name = request.field("name").value_or("");
    std::vector<Value> matching;
    {
        // The lock covers only the matching. The rows are copied out, so paging needs no lock.
        std::lock_guard lock(mutex_);
        for (const Favourite& favourite : favourites_) {
            if (!keeps(account, favourite)) continue;
            // An empty name is found at position 0 of any text, so a request without a name
            // filters nothing out.
            if (favourite.row.at("FileName").string().find(name) == std::string::npos) continue;
            matching.push_back(Value(favourite.row));
        }
    }
    // A page number below 1 counts as the first page, and the size is held between 1 and 100.
    int64_t index = std::max<int64_t>(1, Value(request.field("pageIndex").value_or("1")).integer());
    int64_t size = std::clamp<int64_t>(Value(request.field("pageSize").value_or("10")).integer(), 1, 100);
    Value::Array page;
    // With 4 matches and pages of 3, page 2 starts at row 3 and stops at the end with one row;
    // page 3 starts at 6 and is empty.
    for (int64_t i = (index - 1) * size; i < static_cast<int64_t>(matching.size()) && i < index * size; ++i)
        page.push_back(matching[static_cast<size_t>(i)]);
    return page;
}

// Adding only takes back an earlier removal, and doing either twice changes nothing more. A key
// that no favourite has never makes a new one.
void DemoSchoolFavourites::set(const std::string& account, const std::string& key, bool kept) {
    std::lock_guard lock(mutex_);
    if (kept) {
        removed_[account].erase(key);
    } else {
        removed_[account].insert(key);
    }
}

void DemoSchoolFavourites::serve(FakeSchoolServer& server, const DemoSchool::ItemCounts& counts) {
    // Needs the object to be owned by a `shared_ptr` already; otherwise this throws. The
    // responders hold copies of `self`.
    auto self = shared_from_this();
    server.reply(kIndexPath, "GetFileStoreListByUserId",
                 signedCourse([self, counts](const RecordedRequest& request) {
                     return course(counts.rows(self->page(request), "", "FileId", request, "PraiseCount"));
                 }));
    // Both name the favourite by its item's type and id.
    auto keeping = [self](const char* idField, bool kept) {
        return signedCourse([self, idField, kept](const RecordedRequest& request) {
            std::string id = request.field(idField).value_or("");
            self->set(askingAccount(request), favouriteKey(request.field("filetype").value_or(""), id), kept);
            return course(Value());
        });
    };
    // The two requests name the item's id in different fields, "id" here and "fileid" below. Both
    // get an empty success, whether or not the key is a favourite's.
    server.reply(kIndexPath, "DeleteFileStore", keeping("id", false));
    server.reply(kIndexPath, "AddFileStore", keeping("fileid", true));
}
