/*
 * Fetches a finished test's report over the bridge and shows it as plain lines without buttons.
 * The app's "initJS" triggers "getData", and its reply goes to load(), which does all the
 * formatting.
 */
#include "Views/TestPages/ReportPage.h"

#include "Platform/Foundation/Json.h"

namespace {

// One question of the analyses: its number, the student's answer and the right one.
std::string questionLine(size_t number, const Value& analysis) {
    return std::to_string(number) + ". 你的答案：" + analysis["answer"].string() + " 正确答案：" +
           analysis["right_answer"].string();
}

}  // namespace

void ReportPage::registerFunctions(WebPageBridge& bridge) {
    // Held weakly in both callbacks, so a reply that comes after the page has gone is dropped.
    std::weak_ptr<BridgedPage> weak = weak_from_this();
    bridge.registerHandler("initJS", [weak](const Value&, const BridgeEndpoint::Reply&) {
        auto page = std::static_pointer_cast<ReportPage>(weak.lock());
        if (!page) return;
        page->bridge().callHandler("getData", Value(), [weak](const Value& data) {
            if (auto page = std::static_pointer_cast<ReportPage>(weak.lock())) page->load(data);
        });
    });
}

void ReportPage::load(const Value& data) {
    // Both parts are JSON text inside the reply; text that does not parse becomes an empty value.
    Value report = parseJson(data["testReport"].string()).value_or(Value());
    Value analyses = parseJson(data["testData"].string()).value_or(Value());
    std::vector<std::string> lines = {data["userName"].string(), report["name"].string(),
                                      "得分：" + report["score"].string()};
    if (analyses.isArray()) {
        size_t number = 0;
        for (const Value& analysis : analyses.array()) {
            // The number rises only for dictionaries, so skipping another entry leaves no gap in
            // the numbering.
            if (analysis.isDictionary()) lines.push_back(questionLine(++number, analysis));
        }
    }
    show(lines, {});
}
