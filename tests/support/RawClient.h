#pragma once

#include <chrono>
#include <string>

// A client of raw bytes on one connection to 127.0.0.1, for servers that must stand what no
// well-behaved HTTP client sends: heads never ended, bodies too large, requests that drip in.
class RawClient {
public:
    explicit RawClient(int port);
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool send(const std::string& bytes);
    // The server has neither answered nor closed the connection.
    bool stillWaiting() const;
    // The first line of the answer, waiting for it at most `limit`.
    std::string statusLine(std::chrono::seconds limit);

private:
    int socket_;
    bool connected_ = false;
};
