#pragma once

#include <string>
#include <vector>

#include "Platform/UIKit/URLRequest.h"

// The enrolment service's web pages: where they live, the cart page's form POST and its cart
// key, and the link scheme with which the pages ask the app to close the cart. Host, key and
// scheme are bundle settings ("KAVOServiceURLs.enrolment", "KAVOEnrolment.cartKey",
// "KAVOEnrolment.closeScheme").
//
//   auto request = EnrolmentSite::cartPageRequest({"C123"}, "1", "S00456", "KAVO", "iOS");
//   request.httpBody;   // "classCodes=C123&schoolId=1&studentCode=S00456&...&IsApp=1"
namespace EnrolmentSite {

std::string url(const std::string& path);
std::string closeScheme();
// The lower-case hex MD5 of up to 3 leading characters of the first code, up to 3 trailing
// characters of the student code and the shared key.
std::string cartKey(const std::string& firstCode, const std::string& studentCode);
// The body is empty without codes. Values are percent-encoded, so that "&", "=", "+", "%" or a
// space in one cannot break the form; the codes are joined by a plain ",".
URLRequest cartPageRequest(const std::vector<std::string>& classCodes, const std::string& schoolId,
                           const std::string& studentCode, const std::string& martSource,
                           const std::string& martSourceExt);

}  // namespace EnrolmentSite
