#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "demo-school/TemporaryDirectory.h"

// One part of a multipart/form-data body as the server received it.
struct RecordedPart {
    std::string name;
    std::string fileName;
    std::string contentType;
    std::string content;
};

// One request as FakeSchoolServer received it; pairs keep their arrival order.
struct RecordedRequest {
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    std::string method;
    std::string path;
    Pairs query;
    Pairs headers;
    std::string contentType;
    // The raw body, except for multipart bodies, which arrive as `parts`.
    std::string body;
    // The decoded fields of an "application/x-www-form-urlencoded" body.
    Pairs form;
    std::vector<RecordedPart> parts;

    std::optional<std::string> field(const std::string& name) const;
    std::optional<std::string> queryValue(const std::string& name) const;
    // Header names compare case-insensitively.
    std::optional<std::string> header(const std::string& name) const;
    // The operation a request names: its "method" or "Method" form field, else query value; "" when none.
    std::string operation() const;
};

// What the server answers.
struct ScriptedReply {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    // Holds the connection without answering until the server stops.
    bool withheld = false;
    // Header fields beside the content type (a cookie, a redirect's location).
    std::vector<std::pair<std::string, std::string>> headers = {};
    // When valid, the reply leaves only once this is ready.
    std::shared_future<void> release = {};

    static ScriptedReply json(const Value& body, int status = 200);
    static ScriptedReply raw(int status, std::string contentType, std::string body);
    static ScriptedReply never();
    // This reply, leaving only once `released` is ready: a test sees the request recorded while
    // the reply waits, and then lets it go.
    ScriptedReply heldUntil(std::shared_future<void> released) const;
};

// An HTTP server on 127.0.0.1 standing in for every school service, at an ephemeral port
// unless one is asked for (the demo school listens where the app's bundle expects it). It
// answers from a script: a reply for a path and operation, else for the path, else the default
// reply (404 until set), and records each request (unless told to keep none) once its reply is
// made, before the reply leaves: whatever a test changes once it sees a request recorded, the
// reply to that request is made already. Safe to script and read from the test thread while
// requests arrive. Started by the constructor, stopped by the destructor, which also releases
// withheld replies.
//
// Its memory stays bounded whoever calls, and no client holds up another: see ConnectionLoop. A
// head past kLargestHead or a body past kLargestBody is refused (431, 413) as it arrives, unkept,
// however it is framed; a request not whole kArrivalTimeLimit after its connection is answered
// 408, not counting the time its bytes waited for the server; a request holds a worker only once
// it is whole.
// The recorded request keeps no body its script refused with 413.
//
//   FakeSchoolServer server;
//   server.reply("/Index", "GetVersion", ScriptedReply::json(Value::Dictionary{{"State", 1}}));
//   manager.POST(server.url("/Index"), {{"method", "GetVersion"}}, ...);
//   server.requests()[0].field("method");  // "GetVersion"
class FakeSchoolServer {
public:
    // The name of the server's threads, which answer requests as they come in: a test that counts
    // the threads of the app's own work leaves them out.
    static constexpr const char* kWorkerThreadName = "school-worker";

    using Responder = std::function<ScriptedReply(const RecordedRequest&)>;

    static constexpr size_t kLargestHead = 64 * 1024;
    static constexpr size_t kLargestBody = 32 * 1024 * 1024;
    static constexpr std::chrono::seconds kArrivalTimeLimit{30};
    static constexpr size_t kMostConnections = 256;
    static constexpr size_t kMostWorkers = 64;
    // What each connection may hold of its request and its answer, and what they hold between
    // them past that.
    static constexpr size_t kOwnBytes = 64 * 1024;
    static constexpr size_t kSharedBytes = 128 * 1024 * 1024;

    // A server that runs for long (the demo school) keeps no requests: only tests read them.
    enum class Recording { everyRequest, none };

    // Throws std::runtime_error when the port cannot be bound.
    explicit FakeSchoolServer(int port = 0, Recording recording = Recording::everyRequest);
    ~FakeSchoolServer();
    FakeSchoolServer(const FakeSchoolServer&) = delete;
    FakeSchoolServer& operator=(const FakeSchoolServer&) = delete;

    int port() const;
    // "http://127.0.0.1:<port>"
    std::string baseURL() const;
    std::string url(const std::string& pathAndQuery) const { return baseURL() + pathAndQuery; }

    // A later script for the same path and operation replaces the earlier one.
    void reply(const std::string& path, ScriptedReply reply);
    void reply(const std::string& path, const std::string& operation, ScriptedReply reply);
    void reply(const std::string& path, const std::string& operation, Responder responder);
    void setDefaultReply(ScriptedReply reply);
    // Drops every script for `path`, which then has the default reply.
    void forget(const std::string& path);

    // What the connections hold now: requests arriving or being answered, and answers not yet taken.
    size_t heldBytes() const;

    std::vector<RecordedRequest> requests() const;
    size_t requestCount() const;
    void clearRequests();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Copies the bundle at `from` into `to` (made when missing), with every "KAVOServiceURLs" entry
// of its Info.json pointing at `baseURL`. Throws std::filesystem::filesystem_error when it cannot.
void copyBundlePointingAt(const std::filesystem::path& from, const std::filesystem::path& to,
                          const std::string& baseURL);

// A bundle in a temporary directory, loaded into Bundle::main() on construction: the
// repository's Info.json with every "KAVOServiceURLs" entry pointing at `server`. The chat relay
// ("chat") stays only when asked for, so that a connected chat client asks nothing of `server`.
class FakeServerBundle {
public:
    explicit FakeServerBundle(const FakeSchoolServer& server, bool withChatRelay = false);

    const std::filesystem::path& path() const { return directory_.path(); }

private:
    TemporaryDirectory directory_;
};
