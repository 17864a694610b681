/*
 * Builds file requests for the two bundled test pages and first registers, with the headless page
 * host, the factories that make our own page objects for them.
 */
#include "Utils/TestPages.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/UIKit/HeadlessPage.h"
#include "Views/TestPages/QuestionPage.h"
#include "Views/TestPages/ReportPage.h"

namespace TestPages {

namespace {

void hostPages() {
    // The static's initializer runs once, even with concurrent callers, so repeated requests
    // register nothing again.
    static const bool hosted = [] {
        HeadlessPage::host(std::string(kQuestionPage) + ".html",
                           [] { return std::make_shared<QuestionPage>(); });
        HeadlessPage::host(std::string(kReportPage) + ".html", [] { return std::make_shared<ReportPage>(); });
        return true;
    }();
    (void)hosted;
}

}  // namespace

std::shared_ptr<URLRequest> requestFor(const std::string& page) {
    hostPages();
    auto path = Bundle::main().pathForResource(page, "html");
    return std::make_shared<URLRequest>("file://" + (path ? path->string() : page + ".html"));
}

}  // namespace TestPages
