#pragma once

#include <future>
#include <map>
#include <string>
#include <utility>

#include "demo-school/FakeSchoolServer.h"

// The video-detail lookups of a fake school for the tests of lists whose rows show video covers:
// every id is a known video ("http://img/<id>", "cc-<id>") unless a test gives it another reply,
// or holds its lookup until `released` is set.
//
//   VideoDetailScript videoDetails{server, released};
//   videoDetails.install();             // once the server is up
//   videoDetails.answer("5", broken());
//   videoDetails.hold("9");
class VideoDetailScript {
public:
    VideoDetailScript(FakeSchoolServer& server, std::shared_future<void> released)
        : server_(server), released_(std::move(released)) {}

    static constexpr const char* kOperation = "GetVideoDetailInfoByVideoId";

    static ScriptedReply knownVideo(const std::string& id) {
        return ScriptedReply::json(Value::Dictionary{
            {"State", 1},
            {"Error", ""},
            {"Data", Value::Dictionary{{"data", Value::Dictionary{{"id", id},
                                                                  {"cc_image_0", "http://img/" + id},
                                                                  {"cc_id", "cc-" + id}}}}}});
    }

    void install() {
        server_.reply(
            "/Index", "GetVideoDetailInfoByVideoId",
            [answers = answers_, heldId = heldId_, released = released_](const RecordedRequest& request) {
                std::string id = request.field("videoId").value_or("");
                auto answer = answers.find(id);
                ScriptedReply reply = answer == answers.end() ? knownVideo(id) : answer->second;
                return id == heldId ? reply.heldUntil(released) : reply;
            });
    }
    // Lookups of `id` get `reply`.
    void answer(const std::string& id, ScriptedReply reply) {
        answers_[id] = std::move(reply);
        install();
    }
    // The lookup of `id` is answered only once `released` is set.
    void hold(const std::string& id) {
        heldId_ = id;
        install();
    }

private:
    FakeSchoolServer& server_;
    std::shared_future<void> released_;
    std::map<std::string, ScriptedReply> answers_;
    std::string heldId_;
};
