#pragma once

#include <string>

#include "support/DemoSchoolComments.h"
#include "support/FakeSchoolServer.h"

// What the demo school's video and audio pages play and log: play information at the video host
// for the seeded videos (集合与函数概念 plays for 10 minutes, 牛顿第一定律 is refused), the videos'
// pages that give their share addresses, the class view log, two comments on 集合与函数概念 (one
// a reply), and 英语听力练习一 as a 95-second MP3 at its file address.
namespace DemoSchool {

// The class view log's record id.
inline constexpr int64_t kViewHistoryId = 8801;
// A video's page at the video service ("VideoUrl"), and the share address it answers with.
std::string videoPageAddress(const FakeSchoolServer& server, const std::string& videoId);
std::string shareAddressOf(const FakeSchoolServer& server, const std::string& videoId);
// The bytes of a constant-bit-rate MP3 (MPEG 1 layer III, 32 kbit/s, 32 kHz, mono) of `seconds`.
std::string silentMp3(int seconds);

void seedPlayback(FakeSchoolServer& server, DemoSchoolComments& comments, const std::string& commentTime);

}  // namespace DemoSchool
