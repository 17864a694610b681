/*
 * Runs httplib's request handling over a string instead of a socket. answer() wraps the request in
 * a HeldExchange, the library reads from it and writes its answer back into it, and the collected
 * bytes are returned. The socket serves only to look up addresses; no request or answer bytes pass
 * through it here.
 */
#include "demo-school/HeldRequestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

namespace {

// The address and port of a socket's end, as getpeername() or getsockname() gives it.
template <typename NameOf>
void nameEnd(int socket, NameOf nameOf, std::string& ip, int& port) {
    // On a failed lookup or an address that is not IPv4, ip and port keep the values the caller
    // gave them.
    sockaddr_in address{};
    socklen_t length = sizeof address;
    char text[INET_ADDRSTRLEN] = {};
    if (nameOf(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        address.sin_family != AF_INET || !::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text))
        return;
    ip = text;
    port = ntohs(address.sin_port);
}

// The request read from memory, the answer written into memory.
class HeldExchange : public httplib::Stream {
public:
    HeldExchange(const std::string& request, int socket) : request_(request), socket_(socket) {}

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override {
        // Never copies past the end: a 100-byte request read 64 bytes at a time gives 64, 36 and
        // then 0, which tells the library the input is over.
        size_t count = std::min(size, request_.size() - read_);
        std::memcpy(ptr, request_.data() + read_, count);
        read_ += count;
        return static_cast<ssize_t>(count);
    }
    ssize_t write(const char* ptr, size_t size) override {
        answer_.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        nameEnd(socket_, ::getpeername, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        nameEnd(socket_, ::getsockname, ip, port);
    }
    socket_t socket() const override { return socket_; }

    std::string takeAnswer() { return std::move(answer_); }

private:
    // Only a reference, so the request must outlive the exchange, as it does within answer().
    const std::string& request_;
    size_t read_ = 0;
    int socket_;
    std::string answer_;
};

}  // namespace

std::string HeldRequestServer::answer(const std::string& request, int socket) {
    HeldExchange exchange(request, socket);
    bool closed = true;
    // The first true asks for the connection to be closed after this one answer.
    process_request(exchange, true, closed, nullptr);
    return exchange.takeAnswer();
}
