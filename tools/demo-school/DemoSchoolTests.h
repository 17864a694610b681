#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "demo-school/FakeSchoolServer.h"

// The demo student's class tests, newest first, two pages of them: 函数单元测试 open, 力学小测
// done and waiting for its report, 集合测验 past its end and 英语期中测试 done with its report on
// the first page. `hoursAgo` gives the device's date text that many hours before the seeding
// (negative: after it).
namespace DemoSchool {

std::vector<Value> classTests(const std::function<std::string(double hoursAgo)>& hoursAgo);

// The class tests whose hand-in the school has logged, by their source id. Safe from the
// server's threads.
class HandIns {
public:
    // Hand-ins of the tests among `rows` only, by their source ids.
    explicit HandIns(const std::vector<Value>& rows);
    // False for a test not among them.
    bool add(const std::string& sourceId);
    bool handedIn(const std::string& sourceId) const;
    // `rows` (of the test lists or a class's materials) with every test handed in marked done.
    std::vector<Value> markedDone(std::vector<Value> rows) const;

private:
    std::set<std::string> tests_;
    mutable std::mutex mutex_;
    std::set<std::string> sourceIds_;
};

// The exam service: a three-question paper in two parts for every test, the answers' save, the
// analyses and the report (英语期中测试 scored 92); and the hand-in log of the class tests among
// `rows` (the test list's, which a class's materials share), whose hand-ins it returns. Part of seed().
std::shared_ptr<const HandIns> seedExamService(FakeSchoolServer& server, const std::vector<Value>& rows);

}  // namespace DemoSchool
