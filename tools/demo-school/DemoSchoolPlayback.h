#pragma once

#include <string>
#include <vector>

#include "demo-school/DemoSchoolComments.h"
#include "demo-school/FakeSchoolServer.h"

// What the demo school's video and audio pages play: play information at the video host for every
// video its lists name (集合与函数概念 plays for 10 minutes, 牛顿第一定律 is refused as still being
// converted, the others play), the videos' files, the videos' pages that give their share
// addresses, two comments on 集合与函数概念 (one a reply), and 英语听力练习一 as a 95-second MP3 at
// its file address.
namespace DemoSchool {

// A video's page at the video service ("VideoUrl"), and the share address it answers with.
std::string videoPageAddress(const FakeSchoolServer& server, const std::string& videoId);
std::string shareAddressOf(const FakeSchoolServer& server, const std::string& videoId);
// The bytes of a constant-bit-rate MP3 (MPEG 1 layer III, 32 kbit/s, 32 kHz, mono) of `seconds`.
std::string silentMp3(int seconds);
// A study file of its kind, named `name`: two minutes of MP3 for "mp3", a PDF or a Word document
// with its title and two paragraphs for "pdf" and "docx", otherwise a few bytes naming it.
ScriptedReply studyFile(const std::string& extension, const std::string& name);
// Where the app looks for a study file on the file host.
std::string studyFilePath(const std::string& filePath, const std::string& systemName, const std::string& extension);
// A study file where the app looks for it, "/Resources/files" + `filePath` + `systemName` + "." +
// `extension` on the file host.
void serveStudyFile(FakeSchoolServer& server, const std::string& filePath, const std::string& systemName,
                    const std::string& extension, const std::string& name);
// A page naming the file at its preview `address` on `server`.
void servePreviewPage(FakeSchoolServer& server, const std::string& address, const std::string& name);

// `videoIds`: every video the school's lists name, each hosted by "cc-" and its id.
void seedPlayback(FakeSchoolServer& server, DemoSchoolComments& comments, const std::string& commentTime,
                  const std::vector<std::string>& videoIds);

}  // namespace DemoSchool
