#pragma once

#include <memory>
#include <string>

// An HTTP server on 127.0.0.1 at an ephemeral port that keeps connections open between requests
// and answers every GET with the client's port as plain text, so a test can tell whether a client
// reused its connection. Clients should close their connections before the server goes.
class KeepAliveServer {
public:
    KeepAliveServer();
    ~KeepAliveServer();
    KeepAliveServer(const KeepAliveServer&) = delete;
    KeepAliveServer& operator=(const KeepAliveServer&) = delete;

    // "http://127.0.0.1:<port>"
    std::string baseURL() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
