#include "support/EndlessBodyServer.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "demo-school/BackgroundListening.h"

namespace {

const char* const kLengthPath = "/length/";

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
    std::atomic<size_t> sent{0};
    std::atomic<bool> abandoned{false};

    void answer(httplib::Response& response);
    static void answerLength(size_t bytes, httplib::Response& response);
};

void EndlessBodyServer::State::answer(httplib::Response& response) {
    response.status = 200;
    response.set_chunked_content_provider(
        "application/json", [this, opening = std::string(R"({"State":1,"Data":[)"), chunk = classRowsChunk(),
                             opened = false](size_t, httplib::DataSink& sink) mutable {
            const std::string& next = opened ? chunk : opening;
            opened = true;
            if (!sink.write(next.data(), next.size())) {
                abandoned = true;
                return false;
            }
            sent += next.size();
            return true;
        });
}

void EndlessBodyServer::State::answerLength(size_t bytes, httplib::Response& response) {
    response.status = 200;
    response.set_content_provider(
        bytes, "text/plain",
        [piece = std::string(64 * 1024, 'x')](size_t, size_t left, httplib::DataSink& sink) {
            return sink.write(piece.data(), std::min(left, piece.size()));
        });
}

EndlessBodyServer::EndlessBodyServer() : state_(std::make_unique<State>()) {
    State& state = *state_;
    state.server.set_keep_alive_max_count(1);
    state.server.Get(std::string(kLengthPath) + "(\\d+)",
                     [](const httplib::Request& request, httplib::Response& response) {
                         State::answerLength(std::stoul(request.matches[1].str()), response);
                     });
    state.server.Get(
        ".*", [&state](const httplib::Request&, httplib::Response& response) { state.answer(response); });
    state.server.Post(
        ".*", [&state](const httplib::Request&, httplib::Response& response) { state.answer(response); });
    state.port = state.server.bind_to_any_port("127.0.0.1");
    if (state.port <= 0) throw std::runtime_error("the endless body server could not bind a port");
    state.thread = listenInBackground(state.server);
}

EndlessBodyServer::~EndlessBodyServer() {
    state_->server.stop();
    state_->thread.join();
}

std::string EndlessBodyServer::baseURL() const {
    return "http://127.0.0.1:" + std::to_string(state_->port);
}

std::string EndlessBodyServer::lengthURL(size_t bytes) const {
    return baseURL() + kLengthPath + std::to_string(bytes);
}

size_t EndlessBodyServer::bytesSent() const {
    return state_->sent;
}

bool EndlessBodyServer::abandoned() const {
    return state_->abandoned;
}
