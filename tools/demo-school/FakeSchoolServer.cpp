/*
 * Answers HTTP requests from a script that callers can change while it runs. ConnectionLoop hands
 * the bytes of a request to HeldRequestServer, whose two catch-all routes turn them into a
 * RecordedRequest and pass that to State::handle(), which picks a reply, keeps the record, waits
 * if the reply says so and fills in the response. The script, the default reply, the request list
 * and the stop flag are shared between threads under State::mutex. The last functions write
 * bundles whose Info.json points its service addresses at such a server.
 */
#include "demo-school/FakeSchoolServer.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Json.h"
#include "demo-school/BackgroundListening.h"
#include "demo-school/ConnectionLoop.h"
#include "demo-school/HeldRequestServer.h"

namespace {

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    // The four-iterator form makes texts of different length unequal instead of reading past the
    // shorter one. The unsigned char parameters keep bytes above 127 from reaching std::tolower as
    // negative values, which is undefined.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::optional<std::string> find(const RecordedRequest::Pairs& pairs, const std::string& name) {
    for (const auto& [key, value] : pairs) {
        if (key == name) return value;
    }
    return std::nullopt;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Undoes form encoding byte by byte: "a%2Bb+c" becomes "a+b c". A % without two hex digits after
// it stays as it is, so "50%" and "%zz" come through unchanged.
std::string percentDecode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
                   hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Splits on & and = before decoding, so an encoded separator stays part of its value: "a=x%26y&&b"
// gives (a, "x&y") and (b, ""), the empty piece between the two & being dropped.
RecordedRequest::Pairs decodePairs(std::string_view text) {
    RecordedRequest::Pairs pairs;
    while (!text.empty()) {
        auto pair = text.substr(0, text.find('&'));
        text.remove_prefix(std::min(text.size(), pair.size() + 1));
        if (pair.empty()) continue;
        auto equals = pair.find('=');
        if (equals == std::string_view::npos) {
            pairs.emplace_back(percentDecode(pair), "");
        } else {
            // Only the first = separates, so "a=b=c" has the value "b=c".
            pairs.emplace_back(percentDecode(pair.substr(0, equals)), percentDecode(pair.substr(equals + 1)));
        }
    }
    return pairs;
}

}  // namespace

std::optional<std::string> RecordedRequest::field(const std::string& name) const {
    return find(form, name);
}

std::optional<std::string> RecordedRequest::queryValue(const std::string& name) const {
    return find(query, name);
}

std::optional<std::string> RecordedRequest::header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (equalsIgnoringCase(key, name)) return value;
    }
    return std::nullopt;
}

// Searches the form before the query and "method" before "Method", so a form field Method=A beats
// a query value method=B. A name present with an empty value ends the search too.
std::string RecordedRequest::operation() const {
    for (const auto* pairs : {&form, &query}) {
        for (const char* key : {"method", "Method"}) {
            if (auto value = find(*pairs, key)) return *value;
        }
    }
    return {};
}

ScriptedReply ScriptedReply::json(const Value& body, int status) {
    return ScriptedReply{status, "application/json", toJsonString(body), false};
}

ScriptedReply ScriptedReply::raw(int status, std::string contentType, std::string body) {
    return ScriptedReply{status, std::move(contentType), std::move(body), false};
}

// The status 0 is never sent: handle() sees withheld, waits for the stop and answers 503 instead.
ScriptedReply ScriptedReply::never() {
    return ScriptedReply{0, "", "", true};
}

ScriptedReply ScriptedReply::heldUntil(std::shared_future<void> released) const {
    ScriptedReply held = *this;
    held.release = std::move(released);
    return held;
}

struct FakeSchoolServer::State {
    HeldRequestServer server;
    int port = 0;
    std::unique_ptr<ConnectionLoop> loop;
    Recording recording = Recording::everyRequest;

    mutable std::mutex mutex;
    std::condition_variable released;
    bool stopped = false;
    std::vector<RecordedRequest> requests;
    // Keyed by path, then operation, where an empty operation stands for the path as a whole.
    // forget() relies on this sort order.
    std::map<std::pair<std::string, std::string>, Responder> script;
    ScriptedReply defaultReply = ScriptedReply::raw(404, "text/plain", "no reply scripted");

    RecordedRequest record(const httplib::Request& request) const;
    void handle(RecordedRequest recorded, httplib::Response& response);
    static void readBody(const httplib::Request& request, const httplib::ContentReader& read,
                         RecordedRequest& recorded);
};

RecordedRequest FakeSchoolServer::State::record(const httplib::Request& request) const {
    RecordedRequest recorded;
    recorded.method = request.method;
    recorded.path = request.path;
    auto question = request.target.find('?');
    if (question != std::string::npos)
        recorded.query = decodePairs(std::string_view(request.target).substr(question + 1));
    for (const auto& [name, value] : request.headers) recorded.headers.emplace_back(name, value);
    recorded.contentType = request.get_header_value("Content-Type");
    return recorded;
}

void FakeSchoolServer::State::handle(RecordedRequest recorded, httplib::Response& response) {
    // Parameters after a ; such as a charset are cut off before comparing. The form must be
    // decoded before the script is searched, since operation() reads it.
    auto contentType = recorded.contentType.substr(0, recorded.contentType.find(';'));
    if (equalsIgnoringCase(contentType, "application/x-www-form-urlencoded"))
        recorded.form = decodePairs(recorded.body);

    Responder responder;
    ScriptedReply reply;
    {
        // Held only while the script is read. The responder is copied out and called once the lock
        // is gone, so it may call back into the server, whose scripting methods lock the same
        // non-recursive mutex, and a later reply() or forget() leaves the copy in use alone.
        std::lock_guard lock(mutex);
        auto it = script.find({recorded.path, recorded.operation()});
        // A request for GetVersion at /Index tries {"/Index", "GetVersion"}, then {"/Index", ""},
        // and only then gets the default reply.
        if (it == script.end()) it = script.find({recorded.path, ""});
        if (it != script.end()) {
            responder = it->second;
        } else {
            reply = defaultReply;
        }
    }
    if (responder) reply = responder(recorded);
    // Comes after the responder, which gets the request whole, and before the waits below, so a
    // request whose reply is held or withheld already shows in requests(). The record is moved
    // away here and must not be read further down.
    if (recording == Recording::everyRequest) {
        if (reply.status == 413) {
            // Assigned, not cleared, so that the memory goes too.
            recorded.body = std::string();
            for (RecordedPart& part : recorded.parts) part.content = std::string();
        }
        std::lock_guard lock(mutex);
        requests.push_back(std::move(recorded));
    }

    if (reply.release.valid()) {
        // A test that stops before letting its reply go must still be able to stop the server: the
        // future cannot wake a condition variable, so the wait looks at both now and then.
        std::unique_lock lock(mutex);
        while (!stopped && reply.release.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            released.wait_for(lock, std::chrono::milliseconds(20));
        if (stopped) {
            response.status = 503;
            return;
        }
    }
    if (reply.withheld) {
        std::unique_lock lock(mutex);
        released.wait(lock, [this] { return stopped; });
        response.status = 503;
        return;
    }
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) response.set_header(name, value);
    response.set_content(reply.body, reply.contentType.c_str());
}

// The library's multipart parser turns down some bodies the school's services take, which are
// answered as they came.
void FakeSchoolServer::State::readBody(const httplib::Request& request, const httplib::ContentReader& read,
                                       RecordedRequest& recorded) {
    if (request.is_multipart_form_data()) {
        read(
            [&](const httplib::MultipartFormData& part) {
                recorded.parts.push_back({part.name, part.filename, part.content_type, ""});
                return true;
            },
            [&](const char* data, size_t length) {
                // The library announces a part before sending its content, so the last part is the
                // one being filled. Content can come in several pieces and is therefore appended.
                recorded.parts.back().content.append(data, length);
                return true;
            });
    } else {
        read([&](const char* data, size_t length) {
            recorded.body.append(data, length);
            return true;
        });
    }
}

// The routes and the port are set before the loop is made, so that they are in place for the first
// request it passes to its callback.
FakeSchoolServer::FakeSchoolServer(int port, Recording recording) : state_(std::make_unique<State>()) {
    State& state = *state_;
    state.recording = recording;
    state.server.Get(".*", [&state](const httplib::Request& request, httplib::Response& response) {
        state.handle(state.record(request), response);
    });
    state.server.Post(".*", [&state](const httplib::Request& request, httplib::Response& response,
                                     const httplib::ContentReader& read) {
        RecordedRequest recorded = state.record(request);
        State::readBody(request, read, recorded);
        state.handle(std::move(recorded), response);
    });

    int listening = listenOnLoopback(port);
    if (listening < 0) throw std::runtime_error("the fake school server could not bind a port");
    state.port = portOf(listening);
    const ConnectionLoop::Limits limits{.largestHead = kLargestHead,
                                        .largestBody = kLargestBody,
                                        .timeLimit = kArrivalTimeLimit,
                                        .mostConnections = kMostConnections,
                                        .mostWorkers = kMostWorkers,
                                        .ownBytes = kOwnBytes,
                                        .sharedBytes = kSharedBytes};
    state.loop = std::make_unique<ConnectionLoop>(
        listening, limits,
        [&state](std::string request, int socket) { return state.server.answer(request, socket); },
        kWorkerThreadName);
}

FakeSchoolServer::~FakeSchoolServer() {
    {
        // With the flag set under the mutex, a waiting handler either sees it when it checks or is
        // already asleep when notify_all() comes; without the lock the wake-up could fall between
        // the two and be lost.
        std::lock_guard lock(state_->mutex);
        state_->stopped = true;
    }
    state_->released.notify_all();
    // Goes ahead of the rest of State. Members are destroyed in reverse order, so left alone the
    // loop would outlive the mutex, the condition variable and the script that its callback uses.
    state_->loop.reset();
}

int FakeSchoolServer::port() const {
    return state_->port;
}

std::string FakeSchoolServer::baseURL() const {
    return "http://127.0.0.1:" + std::to_string(state_->port);
}

void FakeSchoolServer::reply(const std::string& path, ScriptedReply reply) {
    this->reply(path, "", std::move(reply));
}

void FakeSchoolServer::reply(const std::string& path, const std::string& operation, ScriptedReply reply) {
    this->reply(path, operation, [reply = std::move(reply)](const RecordedRequest&) { return reply; });
}

void FakeSchoolServer::reply(const std::string& path, const std::string& operation, Responder responder) {
    std::lock_guard lock(state_->mutex);
    state_->script[{path, operation}] = std::move(responder);
}

void FakeSchoolServer::setDefaultReply(ScriptedReply reply) {
    std::lock_guard lock(state_->mutex);
    state_->defaultReply = std::move(reply);
}

// Keys sort by path first, and the empty operation sorts before the others, so the scripts of a
// path lie side by side from {path, ""} on.
void FakeSchoolServer::forget(const std::string& path) {
    std::lock_guard lock(state_->mutex);
    auto& script = state_->script;
    auto first = script.lower_bound({path, ""});
    auto last = first;
    while (last != script.end() && last->first.first == path) ++last;
    script.erase(first, last);
}

// Returns a copy made under the lock, so the caller can walk it while requests keep coming in.
// Records stand in the order they were stored after their replies were made, which can differ from
// arrival.
std::vector<RecordedRequest> FakeSchoolServer::requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests;
}

size_t FakeSchoolServer::heldBytes() const {
    return state_->loop->heldBytes();
}

size_t FakeSchoolServer::requestCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests.size();
}

void FakeSchoolServer::clearRequests() {
    std::lock_guard lock(state_->mutex);
    state_->requests.clear();
}

namespace {

const char* const kChatRelayService = "chat";

// The Info.json of the bundle at `from` with every service pointing at `baseURL`; without the
// chat relay unless `withChatRelay`.
std::string infoPointingAt(const std::filesystem::path& from, const std::string& baseURL,
                           bool withChatRelay) {
    std::ifstream in(from / "Info.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Value info = parseJson(text.str()).value_or(Value::Dictionary{});
    // This is a copy, so the changed addresses have to be put back with set(); the other keys of
    // Info.json stay as they were read.
    Value::Dictionary urls = info["KAVOServiceURLs"].dictionary();
    for (auto& [service, address] : urls) address = baseURL;
    if (!withChatRelay) urls.erase(kChatRelayService);
    info.set("KAVOServiceURLs", urls);
    return toJsonString(info);
}

}  // namespace

void copyBundlePointingAt(const std::filesystem::path& from, const std::filesystem::path& to,
                          const std::string& baseURL) {
    std::string info = infoPointingAt(from, baseURL, true);
    std::filesystem::create_directories(to);
    std::filesystem::copy(
        from, to,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // Must follow the copy, which puts the source's own Info.json in place.
    std::ofstream(to / "Info.json", std::ios::binary | std::ios::trunc) << info;
}

FakeServerBundle::FakeServerBundle(const FakeSchoolServer& server, bool withChatRelay) {
    // The stream is a temporary that closes at the end of this statement, so the text is written
    // out before load() is given the directory.
    std::ofstream(directory_.path() / "Info.json", std::ios::binary) << infoPointingAt(
        std::filesystem::path(KAVO_SOURCE_DIR) / "Resources", server.baseURL(), withChatRelay);
    Bundle::main().load(directory_.path());
}
