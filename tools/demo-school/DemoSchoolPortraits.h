#pragma once

#include <map>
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
// The chat's own portraits, which the app asks the class server for by a fixed path: the system
// senders' (a bell) and the groups' (two people).
void serveChatPortraits(FakeSchoolServer& server);

}  // namespace DemoSchool

// The avatars accounts upload: the latest of each account, of at most kLargestAvatar bytes, served at
// an address of its own; the one it replaces is served no more. The caller holds its own lock.
class UploadedAvatars {
public:
    // Far more than the app uploads: its avatar is 70 points a side.
    static constexpr size_t kLargestAvatar = 1024 * 1024;

    // Serves `picture`, of at most kLargestAvatar, as `userId`'s avatar from now on; its address.
    std::string keep(FakeSchoolServer& server, const std::string& userId, const std::string& picture);

private:
    // By user id, the path of the avatar served.
    std::map<std::string, std::string> paths_;
    int uploads_ = 0;
};
