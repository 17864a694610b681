#pragma once

#include <string>

#include "Platform/WebViewBridge/BridgedPage.h"

// The bundle's report page, hosted headless. Once the app calls "initJS" it asks "getData" for the
// report, the analyses and the student's name, and shows the name, the test, "得分" with the score
// and one line per question of the analyses.
class ReportPage : public BridgedPage {
public:
    std::string title() const override { return "测试报告"; }

protected:
    void registerFunctions(WebPageBridge& bridge) override;

private:
    void load(const Value& data);
};
