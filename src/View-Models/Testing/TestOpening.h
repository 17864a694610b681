#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"

class ViewInteractiveModel;

// What opening a test takes from the tapped test of the test list: a class test (ExamListModel)
// or, for an account without a student code, a channel test (DataWithNoBindModel).
struct OpenedTest {
    std::optional<std::string> endDate;
    int64_t done = 0;
    std::string examId;
    std::string sourceId;
    std::string testType;
    std::string classCode;
    std::string title;
};

std::optional<OpenedTest> openedTestOf(const Value& item);
// The signed-in student as every exam-service call and test page carries it: "ClassNo",
// "UserCode" (empty for an account without a student code), "UserId", "UserName".
Value userInformation(const std::vector<std::string>& classNo);
// The start pop-up's parameters.
Value testPopParameters(const OpenedTest& test, const Value& userInfo);
// The test page's eight parameters, with the paper and count the start pop-up hands over.
Value testPageParameters(const OpenedTest& test, const Value& userInfo, const std::string& paper,
                         const std::string& count, const std::shared_ptr<ViewInteractiveModel>& counters);
// The report page's parameters.
Value reportParameters(const OpenedTest& test, const Value& userInfo);
