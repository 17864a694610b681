#include "support/PipedSession.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sstream>
#include <thread>

#include "Platform/Foundation/RunLoop.h"

PipedVisit runPipedSession(const std::string& script, TerminalSession::Timing timing, size_t longestLine) {
    // A stream socket stands in for the pipe: a writer whose reader has gone gets an error, not
    // a signal that would end the tests.
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) {
        ADD_FAILURE() << "no socket pair";
        return {};
    }
    std::thread writer([&script, in = fds[1]] {
        for (size_t written = 0; written < script.size();) {
            ssize_t count = send(in, script.data() + written, script.size() - written, MSG_NOSIGNAL);
            if (count <= 0) break;
            written += static_cast<size_t>(count);
        }
        close(in);
    });
    std::ostringstream out;
    PipedVisit visit;
    visit.status = TerminalSession(fds[0], out, timing, longestLine).run();
    // The app's own transfers come and go meanwhile; only the input's watch must be gone.
    EXPECT_FALSE(RunLoop::main().isWatching(fds[0])) << "the session left its input watched";
    // A session that stopped early (at "quit") would leave the writer waiting on a full buffer.
    close(fds[0]);
    writer.join();
    visit.transcript = out.str();
    return visit;
}
