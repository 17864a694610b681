#pragma once

#include <memory>
#include <string>

// An HTTPS server on 127.0.0.1 at an ephemeral port whose certificate is self-signed, so no
// client that verifies certificates should accept it. Every GET is answered with 200 and the
// JSON {"State":1}.
class UntrustedTlsServer {
public:
    UntrustedTlsServer();
    ~UntrustedTlsServer();
    UntrustedTlsServer(const UntrustedTlsServer&) = delete;
    UntrustedTlsServer& operator=(const UntrustedTlsServer&) = delete;

    int port() const;
    // "https://127.0.0.1:<port>"
    std::string baseURL() const;
    // The body a client that skips certificate checks gets for GET /, showing the server works.
    std::string fetchWithoutVerification() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
