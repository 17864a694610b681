#pragma once

#include <cstddef>
#include <memory>
#include <string>

// An HTTP server on 127.0.0.1 at an ephemeral port that answers every GET and POST with 200, a
// JSON content type and a chunked body that never ends: the opening of a list of rows, then rows
// for as long as the client reads. It stops writing when the client goes away or the server stops.
class EndlessBodyServer {
public:
    EndlessBodyServer();
    ~EndlessBodyServer();
    EndlessBodyServer(const EndlessBodyServer&) = delete;
    EndlessBodyServer& operator=(const EndlessBodyServer&) = delete;

    // "http://127.0.0.1:<port>"
    std::string baseURL() const;
    // Body bytes written to clients so far, over every request.
    size_t bytesSent() const;
    // Whether a client has gone away in the middle of a body.
    bool abandoned() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
