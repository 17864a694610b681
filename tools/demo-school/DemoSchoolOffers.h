#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "demo-school/DemoSchoolReplies.h"

// The classes the demo school offers for enrolment, each named, timed, taught and priced once: the
// catalogue, the lookup by code, the teachers' pages and the cart's picker, a teacher's
// recommendation in the chat, and the cart and order pages all show a class as it is here. A class
// of the demo student counts her and her classmates as its members.
namespace DemoSchool {

// The class `code` as a list of classes with `status` shows it; nothing for a class not offered.
std::optional<DemoSchoolReplies::EnrolmentClass> offeredClass(const std::string& code, int64_t status = 2);

}  // namespace DemoSchool
