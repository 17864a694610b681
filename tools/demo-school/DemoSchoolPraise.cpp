/*
 * Keeps praise per item and overlays it, with the other live counts, on the rows of lists.
 * seedPraise or seed must enter an item first: until then its praise counts as 0 and attempts to
 * praise it are refused. Requests reach the private set() through the responders that serve()
 * registers, and ItemCounts::of reads the result back when a list is asked for. The mutex guards
 * the items, so each public call locks for itself.
 */
#include "demo-school/DemoSchoolPraise.h"

#include "demo-school/DemoSchoolFavourites.h"
#include "demo-school/DemoSchoolReads.h"
#include "demo-school/DemoSchoolReplies.h"
#include "demo-school/SchoolServices.h"

namespace {

// Ids can repeat between source types, so both make the key: "2" and "701" give "2/701".
std::string key(const std::string& sourceType, const std::string& sourceId) {
    return sourceType + "/" + sourceId;
}

using DemoSchoolReplies::accountOf;
using DemoSchoolReplies::askingAccount;

}  // namespace

// Seeding an item again replaces the count of others but keeps the accounts that praised it in
// this run.
void DemoSchoolPraise::seed(const std::string& sourceType, const std::string& sourceId, int64_t others) {
    std::lock_guard lock(mutex_);
    items_[key(sourceType, sourceId)].others = others;
}

bool DemoSchoolPraise::knows(const std::string& sourceType, const std::string& sourceId) const {
    std::lock_guard lock(mutex_);
    return items_.contains(key(sourceType, sourceId));
}

// With 5 others and 2 accounts of this run the count is 7; an item not seeded counts 0.
int64_t DemoSchoolPraise::count(const std::string& sourceType, const std::string& sourceId) const {
    std::lock_guard lock(mutex_);
    auto item = items_.find(key(sourceType, sourceId));
    return item == items_.end() ? 0 : item->second.others + static_cast<int64_t>(item->second.accounts.size());
}

bool DemoSchoolPraise::praisedBy(const std::string& sourceType, const std::string& sourceId,
                                 const std::string& userId) const {
    std::lock_guard lock(mutex_);
    auto item = items_.find(key(sourceType, sourceId));
    return item != items_.end() && item->second.accounts.contains(accountOf(userId));
}

// `sourceId` and `sourceType` are the names of request fields, not their values. Accounts are kept
// as a set, so praising twice counts once, and withdrawing praise never given succeeds without
// effect.
std::string DemoSchoolPraise::set(const RecordedRequest& request, const char* sourceId, const char* sourceType,
                                  bool praised) {
    std::string account = askingAccount(request);
    if (!accounts_->contains(account)) return "用户不存在";
    std::lock_guard lock(mutex_);
    auto item = items_.find(key(request.field(sourceType).value_or(""), request.field(sourceId).value_or("")));
    if (item == items_.end()) return "文件不存在";
    if (praised) {
        item->second.accounts.insert(account);
    } else {
        item->second.accounts.erase(account);
    }
    return {};
}

void DemoSchoolPraise::serve(FakeSchoolServer& server) {
    // Needs the object to be owned by a shared_ptr already; the responders' copies of `self` then
    // keep it alive.
    auto self = shared_from_this();
    auto praising = [self](const char* sourceId, const char* sourceType, bool praised) {
        return DemoSchoolReplies::signedCourse([=](const RecordedRequest& request) {
            return DemoSchoolReplies::outcome(self->set(request, sourceId, sourceType, praised));
        });
    };
    // The two actions name the same item by different fields, hence the parameters.
    server.reply(SchoolServices::kIndexPath, "AddPraise", praising("sourceid", "sourcefiletype", true));
    server.reply(SchoolServices::kIndexPath, "DeletePraise", praising("id", "filetype", false));
}

namespace DemoSchool {

// `comments` and `praise` must be set; `favourites` and `reads` may be null, and their fields are
// then left as the row has them.
Value ItemCounts::of(Value row, const std::string& sourceType, const std::string& sourceId,
                     const RecordedRequest& request, const char* praiseKey) const {
    std::string asker = askingAccount(request);
    // A negative count from the comment list shows as 0.
    row.set("CommentedCount", std::max<int64_t>(0, comments->count(sourceType, sourceId)));
    row.set(praiseKey, praise->count(sourceType, sourceId));
    row.set("HasPraised", praise->praisedBy(sourceType, sourceId, asker) ? 1 : 0);
    auto kept = favourites ? favourites->marks(sourceType, sourceId, asker) : std::nullopt;
    if (kept) {
        row.set("StoredCount", kept->keepers);
        row.set("HasStored", kept->keptByAsker ? 1 : 0);
    }
    return reads ? reads->marked(std::move(row), asker) : row;
}

Value ItemCounts::rows(const Value& page, const std::string& sourceType, const char* idKey,
                       const RecordedRequest& request, const char* praiseKey) const {
    Value::Array counted;
    // Anything but a list gives an empty list.
    if (!page.isArray()) return counted;
    for (const Value& row : page.array()) {
        std::string type = sourceType.empty() ? row["FileType"].string() : sourceType;
        counted.push_back(of(row, type, row[idKey].string(), request, praiseKey));
    }
    return counted;
}

// Pass the lists' own rows, not ones that rows() has counted: their praise already includes this
// run's accounts, which would be counted twice.
void ItemCounts::seedPraise(const std::vector<Value>& rows, const std::string& sourceType,
                            const char* idKey) const {
    for (const Value& row : rows) {
        std::string type = sourceType.empty() ? row["FileType"].string() : sourceType;
        praise->seed(type, row[idKey].string(), row["PraisedCount"].integer());
    }
}

}  // namespace DemoSchool
