#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/URLRequest.h"

// The bundle's two test pages: "HTML/test/question" (taking a test) and "HTML/test/report" (its
// report). The request for one is its file in the bundle; the headless web view shows our own
// page for it.
namespace TestPages {

constexpr const char* kQuestionPage = "HTML/test/question";
constexpr const char* kReportPage = "HTML/test/report";

std::shared_ptr<URLRequest> requestFor(const std::string& page);

}  // namespace TestPages
