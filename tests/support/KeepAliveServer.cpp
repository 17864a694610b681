/*
 * Runs an httplib server on a thread of its own, binding the port before that thread starts, so
 * that baseURL() is valid once the constructor returns.
 */
#include "support/KeepAliveServer.h"

#include <httplib.h>

#include <stdexcept>
#include <thread>

#include "demo-school/BackgroundListening.h"

struct KeepAliveServer::State {
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

KeepAliveServer::KeepAliveServer() : state_(std::make_unique<State>()) {
    State& state = *state_;
    // Bounds how long stopping waits on a connection a client left open.
    state.server.set_keep_alive_timeout(1);
    state.server.Get(".*", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(std::to_string(request.remote_port), "text/plain");
    });
    state.port = bindLoopback(state.server);
    // Thrown before the thread starts, as the destructor, which joins it, does not run for an
    // object whose constructor threw.
    if (state.port <= 0) throw std::runtime_error("the keep-alive server could not bind a port");
    state.thread = listenInBackground(state.server);
}

KeepAliveServer::~KeepAliveServer() {
    state_->server.stop();
    state_->thread.join();
}

std::string KeepAliveServer::baseURL() const {
    return "http://127.0.0.1:" + std::to_string(state_->port);
}
