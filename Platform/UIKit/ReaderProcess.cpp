#include "Platform/UIKit/ReaderProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

namespace {

// The flag of a left page wakes no one, so a reading looks at it this often.
constexpr std::chrono::milliseconds kAbandonedCheck{50};

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// The reader with `socket` as its standard input and output, none of the app's other files, and
// its signals as a new process has them; -1 when it cannot start.
pid_t spawnReader(const char* program, int socket) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, socket, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, socket, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigaddset(&signals, SIGPIPE);
    sigaddset(&signals, SIGXCPU);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    char* argv[] = {const_cast<char*>(program), nullptr};
    pid_t pid = -1;
    int error = posix_spawn(&pid, program, &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

bool retryable(int error) {
    return error == EINTR || error == EAGAIN || error == EWOULDBLOCK;
}

// Sends `input` and collects the answer until the reader closes its end, which it does by ending.
// False when the page is left, the deadline passes, the answer passes its bound or the socket fails.
bool converse(int socket, std::string_view input, std::string& answer, size_t maximumAnswerSize,
              std::chrono::steady_clock::time_point deadline, const std::atomic<bool>* abandoned) {
    size_t sent = 0;
    bool sending = true;
    while (!(abandoned && *abandoned)) {
        if (sending && sent == input.size()) {
            shutdown(socket, SHUT_WR);
            sending = false;
        }
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd ready{socket, static_cast<short>(POLLIN | (sending ? POLLOUT : 0)), 0};
        int polled = poll(&ready, 1, static_cast<int>(std::min(left, kAbandonedCheck).count()));
        if (polled < 0 && errno != EINTR) return false;
        if (polled <= 0) continue;
        if (sending && (ready.revents & POLLOUT)) {
            ssize_t count = send(socket, input.data() + sent, input.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (count > 0) sent += static_cast<size_t>(count);
            // A reader that stops reading has ended: its exit status tells the rest.
            if (count < 0 && !retryable(errno)) sending = false;
        }
        if (ready.revents & (POLLIN | POLLHUP | POLLERR)) {
            char chunk[16 * 1024];
            ssize_t count = recv(socket, chunk, sizeof chunk, MSG_DONTWAIT);
            if (count == 0) return true;
            if (count < 0 && retryable(errno)) continue;
            if (count < 0 || answer.size() + static_cast<size_t>(count) > maximumAnswerSize) return false;
            answer.append(chunk, static_cast<size_t>(count));
        }
    }
    return false;
}

}  // namespace

std::optional<std::string> runReaderProcess(const char* program, std::string_view input, size_t maximumAnswerSize,
                                            std::chrono::steady_clock::time_point deadline, const std::atomic<bool>* abandoned) {
    int sockets[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) return std::nullopt;
    Descriptor ours(sockets[0]);
    pid_t pid;
    {
        Descriptor theirs(sockets[1]);
        pid = spawnReader(program, theirs.get());
    }
    if (pid < 0) return std::nullopt;

    std::string answer;
    bool answered = converse(ours.get(), input, answer, maximumAnswerSize, deadline, abandoned);
    if (!answered) kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return std::nullopt;
    }
    if (!answered || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return answer;
}
