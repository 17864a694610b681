#pragma once

// The school whose classes the enrolment screens look up and pay for: the app serves one.
inline constexpr const char* kEnrolmentSchoolId = "1";
