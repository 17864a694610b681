/*
 * Reserves a loopback port by binding a socket without calling listen(), keeps the socket open for
 * the object's lifetime, and gives out the matching URL.
 */
#include "support/ClosedPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

ClosedPort::ClosedPort() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port is left at zero, so the system picks a free one; getsockname() then tells which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (socket_ >= 0) ::close(socket_);
        throw std::runtime_error("no loopback port could be held");
    }
    port_ = ntohs(address.sin_port);
}

ClosedPort::~ClosedPort() {
    ::close(socket_);
}

std::string ClosedPort::baseURL() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}
