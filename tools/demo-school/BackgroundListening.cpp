/*
 * Opens listening sockets on the loopback address with a long queue, for an httplib server or as
 * plain descriptors, and runs a bound server on a thread.
 */
#include "demo-school/BackgroundListening.h"

#include <httplib.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>

int bindLoopback(httplib::Server& server, int port) {
    // Shared because the server keeps the callback beyond this call. It must be set before
    // binding, which is when the library creates the socket and passes it in.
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
    // The thread holds a reference, so `server` must outlive it.
    std::thread thread([&server] { server.listen_after_bind(); });
    // stop() only takes effect once the listening loop runs.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    return thread;
}

int listenOnLoopback(int port) {
    int listening = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listening < 0) return -1;
    int yes = 1;
    ::setsockopt(listening, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listening, SOMAXCONN) != 0) {
        ::close(listening);
        // The caller owns a returned descriptor; after a failure it is already closed.
        return -1;
    }
    return listening;
}

int portOf(int listening) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    // Asks the kernel, since a socket bound to port 0 gets its number only then.
    if (::getsockname(listening, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    return ntohs(address.sin_port);
}
