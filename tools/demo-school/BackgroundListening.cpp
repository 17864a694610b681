#include "demo-school/BackgroundListening.h"

#include <httplib.h>

#include <sys/socket.h>

#include <chrono>
#include <memory>

int bindLoopback(httplib::Server& server, int port) {
    auto listening = std::make_shared<socket_t>(-1);
    server.set_socket_options([listening](socket_t socket) {
        httplib::default_socket_options(socket);
        *listening = socket;
    });
    int bound =
        port > 0 ? (server.bind_to_port("127.0.0.1", port) ? port : 0) : server.bind_to_any_port("127.0.0.1");
    // Listening again on a listening socket only changes its queue.
    if (bound > 0) ::listen(*listening, SOMAXCONN);
    return bound;
}

std::thread listenInBackground(httplib::Server& server) {
    std::thread thread([&server] { server.listen_after_bind(); });
    // stop() only takes effect once the listening loop runs.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    return thread;
}
