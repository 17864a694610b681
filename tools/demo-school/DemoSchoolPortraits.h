#pragma once

#include <string>

#include "Platform/Foundation/Value.h"
#include "demo-school/FakeSchoolServer.h"

// The demo school's pictures of people: whatever portrait address its replies name answers with a
// small PNG, so that no list shows a broken picture.
namespace DemoSchool {

// A picture at `address`, an address on `server`; an address elsewhere is left alone.
void servePortrait(FakeSchoolServer& server, const std::string& address);
// A picture at every "portrait" inside `people`, however deep: a person, a list, lists in a reply.
void servePortraits(FakeSchoolServer& server, const Value& people);

}  // namespace DemoSchool
