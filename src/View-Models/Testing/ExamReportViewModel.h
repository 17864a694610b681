#pragma once

#include <functional>
#include <optional>
#include <string>

#include "View-Models/BaseClass/KAVOWebViewModel.h"

// A marked test's report page: the bundle's report page, fed with the student's analyses and
// report, which the exam service gives in a chain of three calls (the student's own paper by test
// id, then its analyses and its report by that paper's "exam_id"). Made with "examName",
// "examID" and "userInfo".
class ExamReportViewModel : public KAVOWebViewModel {
public:
    using KAVOWebViewModel::KAVOWebViewModel;

    std::string testId;
    Value userInfo;

    // Runs the chain; `done` gets the page's "getData" reply ("testReport", "testData" as
    // indented JSON text, "userName"), or nothing when a step failed, whose reason is logged.
    void requestReport(std::function<void(const std::optional<Value>& pageData)> done);

    std::string className() const override { return "ExamReportViewModel"; }

protected:
    void initialize() override;

private:
    using Done = std::function<void(const std::optional<Value>&)>;
    void requestAnalyses(const std::string& myExamId, Done done);
    void requestReportOf(const std::string& myExamId, const std::string& testData, Done done);
};
