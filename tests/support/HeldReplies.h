#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "demo-school/FakeSchoolServer.h"

// Replies of a FakeSchoolServer that wait, each on the server's thread that answers it, until the
// test lets them go, so that the test decides in which order answers reach the app. Requests are
// told apart by a key the test derives from them, and the requests of one key by the order they
// arrive in (counted from 1). Destroy it before its server (declare it after), so that no reply
// still waits when the server stops; it lets every one go as it goes.
//
//   HeldReplies held;
//   server.reply("/avatar", "", held.hold(byQuery("userId"), [](const RecordedRequest& r, size_t) { ... }));
//   runUntil([&] { return held.arrived("101") == 1 && held.arrived("102") == 1; });
//   held.letGo("102");   // 102's answer comes first
class HeldReplies {
public:
    using KeyOf = std::function<std::string(const RecordedRequest& request)>;
    // Answers a request, told which of its key's requests it is.
    using Responder = std::function<ScriptedReply(const RecordedRequest& request, size_t nth)>;

    HeldReplies() = default;
    ~HeldReplies();
    HeldReplies(const HeldReplies&) = delete;
    HeldReplies& operator=(const HeldReplies&) = delete;

    static KeyOf byPath();
    static KeyOf byQuery(const std::string& name);

    // A responder for the server whose requests wait until let go.
    FakeSchoolServer::Responder hold(KeyOf keyOf, Responder responder);
    // Lets the `nth` request of `key` go, now or when it arrives.
    void letGo(const std::string& key, size_t nth = 1);
    // How many requests of `key` have arrived, let go or not.
    size_t arrived(const std::string& key) const;

private:
    struct State {
        mutable std::mutex mutex;
        std::condition_variable changed;
        std::map<std::string, size_t> arrived;
        std::map<std::pair<std::string, size_t>, bool> letGo;
        bool ending = false;
    };

    std::shared_ptr<State> state_ = std::make_shared<State>();
};
