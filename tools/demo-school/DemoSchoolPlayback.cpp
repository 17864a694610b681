/*
 * Registers canned answers on the fake server so that the demo school's videos, audio and study
 * files open and play. seedPlayback ties the video part together: for each hosted id it serves a
 * page whose text is the share address and a file at the address that playInfo hands out when
 * asked. Study files and preview pages are registered one at a time through their own functions.
 * MP3 content is generated in memory by silentMp3, so no media files are needed.
 */
#include "demo-school/DemoSchoolPlayback.h"

#include <set>
#include <vector>

#include "demo-school/DemoSchoolDocuments.h"
#include "demo-school/SchoolServices.h"

namespace {

using SchoolServices::kPlayInfoPath;

const std::string kSharePagePath = "/videov/";

// 144 bytes a frame at 32 kbit/s and 32 kHz: 4000 bytes a second.
constexpr int kBytesPerSecond = 4000;
// A layer III frame holds 1152 samples, 36 ms at 32 kHz, and 4000 * 0.036 = 144.
constexpr size_t kFrameBytes = 144;
constexpr int kStudyAudioSeconds = 120;

// Videos whose play information is not the ordinary ten-minute answer.
struct HostedVideo {
    const char* id;
    int status;
    const char* statusInfo;
    int seconds;
};

// An entry here does not host its video: playInfo checks the hosted set first, so the id must be
// in the school's lists too.
const HostedVideo kSpecialVideos[] = {
    {"701", 0, "", 600},
    {"702", 1, "视频转码中", 0},
    {"607", 0, "", 420},
};

constexpr int kOrdinarySeconds = 300;
const std::string kVideoHostPrefix = "cc-";

ScriptedReply playInfo(const FakeSchoolServer& server, const std::set<std::string>& hosted,
                       const RecordedRequest& request) {
    std::string ccId = request.queryValue("videoid").value_or("");
    // "cc-701" becomes "701"; an id without the prefix becomes empty and is then refused like any
    // id the lists do not name.
    std::string id = ccId.rfind(kVideoHostPrefix, 0) == 0 ? ccId.substr(kVideoHostPrefix.size()) : "";
    if (!hosted.contains(id))
        return ScriptedReply::json(Value::Dictionary{{"status", 2}, {"statusinfo", "视频不存在"}});
    // The struct only points at the text of `id`, so it must not outlive this call.
    HostedVideo video{id.c_str(), 0, "", kOrdinarySeconds};
    for (const HostedVideo& special : kSpecialVideos) {
        if (id == special.id) video = special;
    }
    Value::Dictionary answer{{"status", video.status}, {"statusinfo", video.statusInfo}};
    // Only status 0 carries an address and a duration; 702, with status 1, answers with its
    // message alone.
    if (video.status == 0) {
        answer["url"] = server.url("/videos/" + id + ".mp4");
        answer["duration"] = video.seconds;
    }
    return ScriptedReply::json(answer);
}

}  // namespace

namespace DemoSchool {

std::string videoPageAddress(const FakeSchoolServer& server, const std::string& videoId) {
    return server.url(kSharePagePath + videoId);
}

std::string shareAddressOf(const FakeSchoolServer& server, const std::string& videoId) {
    return server.url("/share/video/" + videoId);
}

// `seconds` must not be negative, as it is cast to an unsigned length; 0 gives an empty string.
std::string silentMp3(int seconds) {
    // MPEG 1 layer III, 32 kbit/s, 32 kHz, no padding, mono.
    std::string frame(kFrameBytes, '\0');
    // The header: 0xFF 0xFB is the sync, MPEG 1, layer III and no checksum; 0x18 is 32 kbit/s, 32
    // kHz and no padding; 0xC0 is mono. The zeros after it describe a frame without sound data.
    frame[0] = static_cast<char>(0xFF);
    frame[1] = static_cast<char>(0xFB);
    frame[2] = static_cast<char>(0x18);
    frame[3] = static_cast<char>(0xC0);
    std::string bytes;
    size_t length = static_cast<size_t>(seconds) * kBytesPerSecond;
    while (bytes.size() < length) bytes += frame;
    // Cuts the last frame so that the size gives the exact duration: 95 seconds need 380000 bytes,
    // but 2639 whole frames make 380016.
    bytes.resize(length);
    return bytes;
}

ScriptedReply studyFile(const std::string& extension, const std::string& name) {
    if (extension == "mp3") return ScriptedReply::raw(200, "audio/mpeg", silentMp3(kStudyAudioSeconds));
    const std::vector<std::string> paragraphs = {"这是" + name + "，供课后复习使用。",
                                                 "先通读一遍，再动手做后面的练习。"};
    if (extension == "pdf") return ScriptedReply::raw(200, "application/pdf", pdfDocument(name, paragraphs));
    if (extension == "docx")
        return ScriptedReply::raw(200, "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
                                  wordDocument(name, paragraphs));
    return ScriptedReply::raw(200, "application/octet-stream", "demo file " + name);
}

// Adds no slash of its own around `filePath`, which must bring them: "/a/" and "b" with "pdf" give
// "/Resources/files/a/b.pdf".
std::string studyFilePath(const std::string& filePath, const std::string& systemName, const std::string& extension) {
    return "/Resources/files" + filePath + systemName + "." + extension;
}

void serveStudyFile(FakeSchoolServer& server, const std::string& filePath, const std::string& systemName,
                    const std::string& extension, const std::string& name) {
    server.reply(studyFilePath(filePath, systemName, extension), studyFile(extension, name));
}

// `address` must start with the server's base URL, because that many characters are cut off to get
// the path.
void servePreviewPage(FakeSchoolServer& server, const std::string& address, const std::string& name) {
    server.reply(address.substr(server.baseURL().size()),
                 ScriptedReply::raw(200, "text/html; charset=utf-8", "<html><body>" + name + "</body></html>"));
}

void seedPlayback(FakeSchoolServer& server, DemoSchoolComments& comments, const std::string& commentTime,
                  const std::vector<std::string>& videoIds) {
    comments.add("2", "701", {30011, "张小雨", "集合的表示方法讲得很清楚", commentTime});
    comments.add("2", "701", {40001, "李老师", "课后把例题再做一遍", commentTime, 0});
    std::set<std::string> hosted(videoIds.begin(), videoIds.end());
    // The responder keeps its own copy of the ids but refers to the server, which holds it.
    server.reply(kPlayInfoPath, "", [&server, hosted](const RecordedRequest& request) {
        return playInfo(server, hosted, request);
    });
    for (const std::string& id : hosted) {
        server.reply(kSharePagePath + id, ScriptedReply::raw(200, "text/plain", shareAddressOf(server, id)));
        server.reply("/videos/" + id + ".mp4", ScriptedReply::raw(200, "video/mp4", "demo video " + id));
    }
    server.reply("/Resources/files/503.mp3", ScriptedReply::raw(200, "audio/mpeg", silentMp3(95)));
}

}  // namespace DemoSchool
