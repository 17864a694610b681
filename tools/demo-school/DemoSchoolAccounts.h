#pragma once

#include <memory>

#include "demo-school/FakeSchoolServer.h"
#include "demo-school/KnownAccounts.h"
#include "demo-school/SchoolScript.h"

// The demo school's account desk: SMS codes (the code sent is always "12345"), registration of
// new accounts for the school's run (up to kMostNewAccounts), which can then sign in, password
// resets (a login name or password past kLongestLogin is refused), the binding of the demo student's code ("S2016101", "王小卡") to any account, feedback
// and avatars of the accounts it knows, the latest of each served back at the URL the upload
// answers.
namespace DemoSchoolAccounts {

inline constexpr const char* smsCode = "12345";
inline constexpr int kMostNewAccounts = 100;
// Far longer than any mobile number, e-mail address or password the app takes.
inline constexpr size_t kLongestLogin = 256;

// `school` already knows the demo's students; the desk enrols the new ones with it, and adds every
// account to `accounts`.
void seed(FakeSchoolServer& server, std::shared_ptr<SchoolScript> school,
          const std::vector<SchoolStudent>& students, std::shared_ptr<KnownAccounts> accounts);

}  // namespace DemoSchoolAccounts
