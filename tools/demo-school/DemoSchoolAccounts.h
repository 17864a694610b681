#pragma once

#include <memory>

#include "demo-school/FakeSchoolServer.h"
#include "demo-school/SchoolScript.h"

// The demo school's account desk: SMS codes (the code sent is always "12345"), registration of
// new accounts for the school's run, which can then sign in, password resets, the binding of the
// demo student's code ("S2016101", "王小卡") to any account, feedback and avatars, which are
// served back at the URL the upload answers.
namespace DemoSchoolAccounts {

inline constexpr const char* smsCode = "12345";

// `school` already knows the demo's students; the desk enrols the new ones with it.
void seed(FakeSchoolServer& server, std::shared_ptr<SchoolScript> school,
          const std::vector<SchoolStudent>& students);

}  // namespace DemoSchoolAccounts
