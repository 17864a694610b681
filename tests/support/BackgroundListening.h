#pragma once

#include <thread>

namespace httplib {
class Server;
}

// Runs `server`, already bound to its port, on a thread of its own and returns once it accepts
// connections, so a stop() that follows at once is not lost. Join the thread after stop().
std::thread listenInBackground(httplib::Server& server);
