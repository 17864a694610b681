#pragma once

#include <string>

// A port on 127.0.0.1 that is held but never listened on, so every connection to it is refused
// and no other server can take it while the object lives.
class ClosedPort {
public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    // "http://127.0.0.1:<port>"
    std::string baseURL() const;

private:
    int socket_ = -1;
    int port_ = 0;
};
