#pragma once

#include <string>

#include <httplib.h>

// An httplib server that answers requests held whole in memory instead of reading them from
// sockets of its own: its routes are set up as on any httplib::Server, and answer() runs them over
// one request and returns the bytes of the answer, which closes the connection.
class HeldRequestServer : public httplib::Server {
public:
    // `request` is a whole request's bytes; `socket` is the connection it came on, open until this
    // returns, for naming the ends of the connection.
    std::string answer(const std::string& request, int socket);
};
