#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "demo-school/DemoSchoolPraise.h"
#include "demo-school/DemoSchoolTests.h"
#include "demo-school/FakeSchoolServer.h"
#include "demo-school/KnownAccounts.h"

// The demo school's favourites: any item of the study lists (which a class's materials are too) or
// the channels' files can be kept. The bound student starts with one of every kind (a class document, a
// channel's audio lesson, a channel's video and a class test), the account without a student code
// with the two channel ones. A favourite shows its item as the item's own list does, and every list
// shows how many accounts keep an item and whether the asking one does. The favourite of a test is
// numbered as the test's hand-in is logged (a class test by its source id, a channel's by its
// channel file id), since the app hands a test in from the favourites under that number; a class
// test handed in shows done there too. Adding and removing are
// kept per account for as long as the school runs, the newest favourite first; the list pages and
// filters by name as the school's service does. Safe from the server's threads.
class DemoSchoolFavourites : public std::enable_shared_from_this<DemoSchoolFavourites> {
public:
    // The rows of the lists whose items can be kept, as those lists show them.
    struct Items {
        std::vector<Value> resources;
        std::vector<Value> videos;
        std::vector<Value> tests;
        std::vector<Value> channelFiles;
    };
    // `bound` and `unbound` are the accounts' user ids; only the accounts in `accounts` keep favourites.
    DemoSchoolFavourites(const Items& items, const std::string& bound, const std::string& unbound,
                         std::shared_ptr<const KnownAccounts> accounts);

    struct Marks {
        // With those the item's list counted before.
        int64_t keepers;
        bool keptByAsker;
    };
    // Nothing for an item no list shows. `account` is a user id.
    std::optional<Marks> marks(const std::string& sourceType, const std::string& sourceId,
                               const std::string& account) const;

    // The list, removal and adding; `counts` counts the list's rows, `handIns` marks the class
    // tests handed in done. The server keeps the favourites alive from then on.
    void serve(FakeSchoolServer& server, const DemoSchool::ItemCounts& counts,
               std::shared_ptr<const DemoSchool::HandIns> handIns);

private:
    struct Item {
        Value::Dictionary row;
        int64_t others;
        // The number a test's hand-in is logged by; 0 for a document or a video.
        int64_t handInId;
    };
    struct Kept {
        std::string key;
        int64_t fileStoreId;
    };

    bool keeps(const std::string& account, const std::string& key) const;
    Value page(const RecordedRequest& request, const DemoSchool::HandIns& handIns) const;
    // The favourite record's number for the item of `key`. Under the lock.
    int64_t newFileStoreId(const std::string& key);
    // False for an item no list shows.
    bool set(const std::string& account, const std::string& key, bool kept);

    std::shared_ptr<const KnownAccounts> accounts_;
    mutable std::mutex mutex_;
    std::map<std::string, Item> items_;
    // By account, newest first.
    std::map<std::string, std::vector<Kept>> kept_;
    int64_t nextFileStoreId_ = 9001;
};
