#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "demo-school/DemoSchoolReplies.h"

// The classes the demo school offers for enrolment, each named, timed, taught and priced once: the
// catalogue, the lookup by code, the teachers' pages and the cart's picker, a teacher's
// recommendation in the chat, and the cart and order pages all show a class as it is here. Its
// days follow the first ask, and its status its days. A class of the demo student runs as her own
// list says and counts her and her classmates as its members.
namespace DemoSchool {

// The class `code` as a list of classes shows it; nothing for a class not offered.
std::optional<DemoSchoolReplies::EnrolmentClass> offeredClass(const std::string& code);
// Every class offered, in the school's order.
std::vector<std::string> offeredCodes();

}  // namespace DemoSchool
