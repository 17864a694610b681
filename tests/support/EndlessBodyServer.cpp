/*
 * Runs a local HTTP server whose answers either never end or run to a length named in the path,
 * with the content type the address asks for. The constructor sets the routes, binds a port and
 * then listens on a background thread; the destructor stops the server and joins that thread.
 * Endless answers count their bytes and note a failed write in the shared state, which the caller
 * can read while the server is still sending.
 */
#include "support/EndlessBodyServer.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <stdexcept>

#include "demo-school/BackgroundListening.h"

namespace {

// Used by both the route and `lengthURL`, so the two stay in step.
const char* const kLengthPath = "/length/";
const char* const kTypeParameter = "type";

// A content type as a query value: its blanks and separators escaped.
std::string queryValue(const std::string& text) {
    // "text/html; charset=utf-8" becomes "text/html%3B%20charset%3Dutf-8".
    static const char hex[] = "0123456789ABCDEF";
    std::string value;
    // Unsigned, because a negative `char` is not allowed in `std::isalnum` and would give a
    // negative index into `hex`.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '+') {
            value += static_cast<char>(c);
        } else {
            value += {'%', hex[c >> 4], hex[c & 15]};
        }
    }
    return value;
}

std::string typeAsked(const httplib::Request& request, const char* fallback) {
    return request.has_param(kTypeParameter) ? request.get_param_value(kTypeParameter) : fallback;
}

// Whole rows, each ending in a comma, up to at least 64 KiB. The chunk can therefore follow the
// opening bracket, or itself, any number of times.
std::string classRowsChunk() {
    std::string chunk;
    while (chunk.size() < 64 * 1024) chunk += R"({"ClassCode":"C1","ClassName":"一班"},)";
    return chunk;
}

}  // namespace

struct EndlessBodyServer::State {
    httplib::Server server;
    int port = 0;
    std::thread thread;
    // Atomic, like the flag below, as the server's threads write it while the caller reads it.
    std::atomic<size_t> sent{0};
    std::atomic<bool> abandoned{false};

    void answer(const std::string& contentType, httplib::Response& response);
    static void answerLength(size_t bytes, const std::string& contentType, httplib::Response& response);
};

// Sends the start of a JSON object once and then rows without end. The array is never closed and
// the sink never told it is done, so the library goes on asking for more until a write fails.
void EndlessBodyServer::State::answer(const std::string& contentType, httplib::Response& response) {
    response.status = 200;
    response.set_chunked_content_provider(
        contentType, [this, opening = std::string(R"({"State":1,"Data":[)"), chunk = classRowsChunk(),
                      opened = false](size_t, httplib::DataSink& sink) mutable {
            // Chosen before `opened` is set, so only the first call sends the opening.
            const std::string& next = opened ? chunk : opening;
            opened = true;
            // A write fails once the connection takes no more, as when the client has closed it;
            // returning false ends the answer.
            if (!sink.write(next.data(), next.size())) {
                abandoned = true;
                return false;
            }
            // Counted after the write, and without the chunk framing. The client may not have read
            // all of it yet.
            sent += next.size();
            return true;
        });
}

void EndlessBodyServer::State::answerLength(size_t bytes, const std::string& contentType,
                                            httplib::Response& response) {
    response.status = 200;
    // The library calls this until all bytes are given: 150000 goes out as 65536, 65536 and 18928.
    // These answers leave the count and the flag alone.
    response.set_content_provider(
        bytes, contentType,
        [piece = std::string(64 * 1024, 'x')](size_t, size_t left, httplib::DataSink& sink) {
            return sink.write(piece.data(), std::min(left, piece.size()));
        });
}

EndlessBodyServer::EndlessBodyServer() : state_(std::make_unique<State>()) {
    State& state = *state_;
    // One request for each connection, so none is reused after an answer.
    state.server.set_keep_alive_max_count(1);
    // Must be set before the catch-all below, as the first matching route answers.
    state.server.Get(std::string(kLengthPath) + "(\\d+)", [](const httplib::Request& request,
                                                             httplib::Response& response) {
        State::answerLength(std::stoul(request.matches[1].str()), typeAsked(request, "text/plain"), response);
    });
    auto endless = [&state](const httplib::Request& request, httplib::Response& response) {
        state.answer(typeAsked(request, "application/json"), response);
    };
    state.server.Get(".*", endless);
    state.server.Post(".*", endless);
    // Binding apart from listening makes the port known, and `baseURL` usable, before the thread
    // starts.
    state.port = state.server.bind_to_any_port("127.0.0.1");
    // Thrown before there is a thread, so none is left to join.
    if (state.port <= 0) throw std::runtime_error("the endless body server could not bind a port");
    state.thread = listenInBackground(state.server);
}

EndlessBodyServer::~EndlessBodyServer() {
    // Must come before the join, since the thread ends only when listening does.
    state_->server.stop();
    state_->thread.join();
}

std::string EndlessBodyServer::baseURL() const {
    return "http://127.0.0.1:" + std::to_string(state_->port);
}

std::string EndlessBodyServer::lengthURL(size_t bytes, const std::string& contentType) const {
    return baseURL() + kLengthPath + std::to_string(bytes) + "?" + kTypeParameter + "=" +
           queryValue(contentType);
}

// The path has no route of its own; like any path but the length one, it falls to the catch-all.
std::string EndlessBodyServer::endlessURL(const std::string& contentType) const {
    return baseURL() + "/endless?" + kTypeParameter + "=" + queryValue(contentType);
}

// The total of all endless answers since the server was made; it is never reset.
size_t EndlessBodyServer::bytesSent() const {
    return state_->sent;
}

bool EndlessBodyServer::abandoned() const {
    return state_->abandoned;
}
