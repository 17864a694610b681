#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "demo-school/DemoSchoolComments.h"
#include "demo-school/FakeSchoolServer.h"
#include "demo-school/KnownAccounts.h"

// The demo school's praise, kept per item (source type and id): how many others praised it, and
// which accounts of this run did. The items are those seeded, which every list names; praise of
// another item, or by an account the school does not know, is refused. serve() answers
// "AddPraise" and "DeletePraise". Safe from the server's thread.
class DemoSchoolPraise : public std::enable_shared_from_this<DemoSchoolPraise> {
public:
    explicit DemoSchoolPraise(std::shared_ptr<const KnownAccounts> accounts) : accounts_(std::move(accounts)) {}

    void seed(const std::string& sourceType, const std::string& sourceId, int64_t others);
    // Whether the item was seeded.
    bool knows(const std::string& sourceType, const std::string& sourceId) const;
    int64_t count(const std::string& sourceType, const std::string& sourceId) const;
    bool praisedBy(const std::string& sourceType, const std::string& sourceId, const std::string& userId) const;
    // The server keeps the praise alive from then on.
    void serve(FakeSchoolServer& server);

private:
    struct Item {
        int64_t others = 0;
        std::set<std::string> accounts;
    };
    // Why the praise was refused (an unknown item or account); empty when it was taken.
    std::string set(const RecordedRequest& request, const char* sourceId, const char* sourceType, bool praised);

    std::shared_ptr<const KnownAccounts> accounts_;
    mutable std::mutex mutex_;
    std::map<std::string, Item> items_;
};

class DemoSchoolFavourites;
class DemoSchoolReads;

namespace DemoSchool {

// What a row of any list counts of its item, as the comment list, the praise book and the
// favourites answer at the moment of asking, so that every list agrees with what opens.
struct ItemCounts {
    std::shared_ptr<const DemoSchoolComments> comments;
    std::shared_ptr<DemoSchoolPraise> praise;
    std::shared_ptr<const DemoSchoolFavourites> favourites;
    std::shared_ptr<const DemoSchoolReads> reads;

    // `row` with its comment and praise counts ("CommentedCount" and `praiseKey`) and whether the
    // asking account praised it ("HasPraised"); for an item a favourite may name, how many keep it
    // ("StoredCount") and whether the asking account does ("HasStored"); whether the asking
    // account opened it, and how often it was opened.
    Value of(Value row, const std::string& sourceType, const std::string& sourceId,
             const RecordedRequest& request, const char* praiseKey = "PraisedCount") const;
    // Each row of `page` counted, its item named by `idKey` and by `sourceType`, or by its own
    // "FileType" when that is empty.
    Value rows(const Value& page, const std::string& sourceType, const char* idKey,
               const RecordedRequest& request, const char* praiseKey = "PraisedCount") const;
    // The praise of others that the rows of the list that names the items show.
    void seedPraise(const std::vector<Value>& rows, const std::string& sourceType, const char* idKey) const;
};

}  // namespace DemoSchool
