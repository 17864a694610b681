#pragma once

#include <thread>

namespace httplib {
class Server;
}

// Binds `server` to 127.0.0.1 at `port` (0: any free port), with room for many connections that
// arrive at once: the library queues only five, and the kernel retries the rest after a second and
// then ever longer. Returns the port, 0 when it cannot be bound.
int bindLoopback(httplib::Server& server, int port = 0);

// Runs `server`, already bound to its port, on a thread of its own and returns once it accepts
// connections, so a stop() that follows at once is not lost. Join the thread after stop().
std::thread listenInBackground(httplib::Server& server);
