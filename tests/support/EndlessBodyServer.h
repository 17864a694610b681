#pragma once

#include <cstddef>
#include <memory>
#include <string>

// An HTTP server on 127.0.0.1 at an ephemeral port that answers every GET and POST with 200, a
// JSON content type and a chunked body that never ends: the opening of a list of rows, then rows
// for as long as the client reads. It stops writing when the client goes away or the server stops.
// A GET of lengthURL(n) is answered instead with n bytes of plain text that its Content-Length
// declares. Either body is written from one small piece, so however long it runs, it costs the
// server no memory of its size. Either can be given another content type.
class EndlessBodyServer {
public:
    EndlessBodyServer();
    ~EndlessBodyServer();
    EndlessBodyServer(const EndlessBodyServer&) = delete;
    EndlessBodyServer& operator=(const EndlessBodyServer&) = delete;

    // "http://127.0.0.1:<port>"
    std::string baseURL() const;
    // Where a GET is answered with `bytes` bytes, declared by the body's length.
    std::string lengthURL(size_t bytes, const std::string& contentType = "text/plain") const;
    // Where a GET is answered with the endless chunked body as `contentType`.
    std::string endlessURL(const std::string& contentType) const;
    // Body bytes written to clients so far, over every request.
    size_t bytesSent() const;
    // Whether a client has gone away in the middle of a body.
    bool abandoned() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
