#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "support/DemoSchoolPraise.h"
#include "support/FakeSchoolServer.h"

// The demo school's favourites: the bound student keeps one of every kind (a class document, a
// channel's audio lesson, a channel's video and a class test), the account without a student code
// the two channel ones. A favourite shows its item as the item's own list does, and that list shows
// how many accounts keep the item and whether the asking one does. Removing and adding again are
// kept per account for as long as the school runs; the list pages and filters by name as the
// school's service does. Safe from the server's threads.
class DemoSchoolFavourites : public std::enable_shared_from_this<DemoSchoolFavourites> {
public:
    // The items are among the class materials' and the channel files' rows as their lists show
    // them; `bound` and `unbound` are the accounts' user ids.
    DemoSchoolFavourites(const std::vector<Value>& classMaterials, const std::vector<Value>& channelFiles,
                         std::string bound, std::string unbound);

    struct Marks {
        // With those the item's list counted before.
        int64_t keepers;
        bool keptByAsker;
    };
    // Nothing for an item no favourite names. `account` is a user id.
    std::optional<Marks> marks(const std::string& sourceType, const std::string& sourceId,
                               const std::string& account) const;

    // The list, removal and adding again; `counts` counts the list's rows. The server keeps the
    // favourites alive from then on.
    void serve(FakeSchoolServer& server, const DemoSchool::ItemCounts& counts);

private:
    struct Favourite {
        Value::Dictionary row;
        std::string key;
        bool ofClass;
        int64_t others;
    };

    bool keeps(const std::string& account, const Favourite& favourite) const;
    Value page(const RecordedRequest& request) const;
    void set(const std::string& account, const std::string& key, bool kept);

    std::vector<Favourite> favourites_;
    std::string bound_;
    std::string unbound_;
    mutable std::mutex mutex_;
    // By account, the keys of the favourites it removed.
    std::map<std::string, std::set<std::string>> removed_;
};
