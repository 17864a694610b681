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

// What the demo school's accounts have opened: a class's document or audio file through the class
// read log and a class's video through its view log (both name the student by her code), a
// channel's file through its view history. A read stays for as long as the school runs, shows in
// every list that shows the item, and adds one to the item's views. serve() answers the reads'
// logs, serveViews() the class videos'. Safe from the server's threads.
class DemoSchoolReads : public std::enable_shared_from_this<DemoSchoolReads> {
public:
    // The class read log takes only `studentCode`, whose reads are the account `account`'s.
    DemoSchoolReads(std::string studentCode, std::string account);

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
    void read(const std::string& account, const std::string& key);

    std::string studentCode_;
    std::string account_;
    mutable std::mutex mutex_;
    // By item, who opened it and how often it was opened.
    std::map<std::string, std::set<std::string>> readers_;
    std::map<std::string, int64_t> openings_;
};
