#pragma once

#include <thread>

namespace httplib {
class Server;
}

// Binds `server` to 127.0.0.1 at `port` (0: any free port), with room for many connections that
// arrive at once: the library queues only five, and the kernel retries the rest after a second and
// then ever longer. Returns the port, 0 when it cannot be bound.
int bindLoopback(httplib::Server& server, int port = 0);

// A socket of its own listening on 127.0.0.1 at `port` (0: any free port), with the same room for
// connections arriving at once, not blocking; -1 when it cannot be bound. portOf() names its port.
int listenOnLoopback(int port = 0);
int portOf(int listening);

// Runs `server`, already bound to its port, on a thread of its own and returns once it accepts
// connections, so a stop() that follows at once is not lost. Join the thread after stop().
std::thread listenInBackground(httplib::Server& server);
