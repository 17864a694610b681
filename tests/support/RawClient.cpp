/*
 * Opens one blocking TCP connection to the loopback address on construction, sends bytes exactly
 * as given and reads back just enough to see the first line of the answer. A failed connect is not
 * reported on the spot; it makes each later send return false.
 */
#include "support/RawClient.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

RawClient::RawClient(int port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

RawClient::~RawClient() {
    ::close(socket_);
}

bool RawClient::send(const std::string& bytes) {
    return connected_ &&
           ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

bool RawClient::stillWaiting() const {
    char byte;
    // MSG_PEEK leaves a waiting byte queued for statusLine. A connection closed by the server
    // gives 0 rather than a negative result, so it does not count as waiting.
    return ::recv(socket_, &byte, 1, MSG_PEEK | MSG_DONTWAIT) < 0 && errno == EAGAIN;
}

std::string RawClient::statusLine(std::chrono::seconds limit) {
    timeval timeout{static_cast<time_t>(limit.count()), 0};
    ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string answer;
    char buffer[256];
    while (answer.find("\r\n") == std::string::npos) {
        ssize_t got = ::recv(socket_, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        answer.append(buffer, static_cast<size_t>(got));
    }
    // With no line end received, find gives npos and substr keeps whatever came, possibly an empty
    // string.
    return answer.substr(0, answer.find("\r\n"));
}
