#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "demo-school/FakeSchoolServer.h"
#include "demo-school/KnownAccounts.h"

// What the demo school's accounts have opened: a class's document or audio file through the class
// read log and a class's video through its view log (both name the student by her code), a
// channel's file through its view history. A read stays for as long as the school runs, shows in
// every list that shows the item, and adds one to the item's views. Only the items of the school's
// lists are kept, opened by the accounts it knows; the logs refuse any other. serve() answers the
// reads' logs, serveViews() the class videos'. Safe from the server's threads.
class DemoSchoolReads : public std::enable_shared_from_this<DemoSchoolReads> {
public:
    // The class read log takes only `studentCode`, whose reads are the account `account`'s. `items`
    // are the rows of every list whose items can be opened, each named by any of its ids.
    DemoSchoolReads(std::string studentCode, std::string account, std::shared_ptr<const KnownAccounts> accounts,
                    const std::vector<Value>& items);

    // `row`, of any list, as `account` sees it: read ("IsRead" or "IsView" 1, whichever the row
    // has) when the account opened its item, and its "ViewCount" with every opening counted.
    Value marked(Value row, const std::string& account) const;
    // `row` as the student with `studentCode` sees it, for the lists that name her by her code.
    Value markedForStudent(Value row, const std::string& studentCode) const;
    // The server keeps the reads alive from then on.
    void serve(FakeSchoolServer& server);
    // The view log of the class videos, by their records' ids ("ClassVideoId"): it takes only those.
    void serveViews(FakeSchoolServer& server, std::set<std::string> classVideoIds);

private:
    // `account` opened the class's or the channel's file of `id`. Why the read was refused (an
    // account or an id the school does not know); empty when it was kept.
    std::string read(const std::string& account, const std::string& id, bool ofChannel);
    // The same for the item kept under `key`, whose id is known.
    std::string read(const std::string& account, const std::string& key);

    std::string studentCode_;
    std::string account_;
    std::shared_ptr<const KnownAccounts> accounts_;
    // Every id by which the lists name an item.
    std::set<std::string> ids_;
    // A channel's test is handed in under its source id and listed under its channel file id.
    std::map<std::string, std::string> channelFileOfTest_;
    mutable std::mutex mutex_;
    // By item, who opened it and how often it was opened.
    std::map<std::string, std::set<std::string>> readers_;
    std::map<std::string, int64_t> openings_;
};
