/*
 * Starts a program with posix_spawn and talks to it over two pipes, one to its standard input and
 * one from its standard output. readLine() and finish() both draw on readSome(), which appends to
 * output_; that text is never trimmed, and lineStart_ marks where the next unread line begins.
 * running_ holds from a successful start until reap() collects the exit status, so a collected
 * process is neither signalled nor waited for again.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

extern char** environ;

namespace {

using SteadyClock = std::chrono::steady_clock;

// Clamped at zero because poll() takes a negative timeout as waiting without end.
int millisecondsLeft(SteadyClock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
    return static_cast<int>(std::max<int64_t>(0, left.count()));
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& input, Input inputEnd) {
    int in[2], out[2];
    // Close-on-exec keeps these descriptors out of the child, apart from the copies dup2 makes for
    // it. If the child held in[1], it would never see its own input end.
    if (pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the program's input");
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        throw std::runtime_error("no pipe for the program's output");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copies by now. While out[1] stayed open here, reading would never
    // reach the end of the output.
    close(in[0]);
    close(out[1]);
    outputFd_ = out[0];
    if (spawned != 0) {
        close(in[1]);
        close(outputFd_);
        throw std::runtime_error("cannot start " + program);
    }
    running_ = true;
    // A program that ends without reading its input must not end the test with it.
    signal(SIGPIPE, SIG_IGN);
    inputFd_ = in[1];
    if (!send(input)) throw std::runtime_error("the program's input did not fit its pipe");
    if (inputEnd == Input::ends) endInput();
}

ChildProcess::~ChildProcess() {
    endInput();
    if (running_) {
        kill(pid_, SIGTERM);
        reap();
    }
    if (outputFd_ >= 0) close(outputFd_);
}

bool ChildProcess::send(const std::string& text) {
    // An empty text writes nothing and just tells whether the input is still open.
    if (text.empty()) return inputFd_ >= 0;
    return inputFd_ >= 0 && write(inputFd_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

void ChildProcess::endInput() {
    if (inputFd_ < 0) return;
    close(inputFd_);
    inputFd_ = -1;
}

bool ChildProcess::readSome(std::chrono::milliseconds timeout) {
    if (outputFd_ < 0) return false;
    pollfd ready{outputFd_, POLLIN, 0};
    int polled = poll(&ready, 1, static_cast<int>(timeout.count()));
    // A timeout or an interrupted wait also returns true: it means the output is still open, not
    // that something was read. Callers check their own deadline.
    if (polled == 0 || (polled < 0 && errno == EINTR)) return true;
    char chunk[4096];
    ssize_t count = polled > 0 ? read(outputFd_, chunk, sizeof chunk) : -1;
    if (count > 0) {
        output_.append(chunk, static_cast<size_t>(count));
        return true;
    }
    if (count < 0 && errno == EINTR) return true;
    close(outputFd_);
    outputFd_ = -1;
    return false;
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds timeout) {
    auto deadline = SteadyClock::now() + timeout;
    while (output_.find('\n', lineStart_) == std::string::npos) {
        int left = millisecondsLeft(deadline);
        if (left == 0 || !readSome(std::chrono::milliseconds(left))) return std::nullopt;
    }
    size_t end = output_.find('\n', lineStart_);
    // With "ab\ncd\n" read, the first call returns "ab" and moves lineStart_ to 3, the second
    // returns "cd" and moves it to 6. A last line without a newline is not returned here but stays
    // in output().
    std::string line = output_.substr(lineStart_, end - lineStart_);
    lineStart_ = end + 1;
    return line;
}

std::optional<int> ChildProcess::finish(std::chrono::milliseconds timeout) {
    endInput();
    auto deadline = SteadyClock::now() + timeout;
    while (readSome(std::chrono::milliseconds(millisecondsLeft(deadline)))) {
        if (millisecondsLeft(deadline) == 0) {
            // SIGKILL cannot be caught or ignored, so the reap() that follows is not held up by a
            // program that refuses to stop.
            kill(pid_, SIGKILL);
            reap();
            return std::nullopt;
        }
    }
    // The output closes as the program ends.
    return running_ ? std::optional<int>(reap()) : std::nullopt;
}

int ChildProcess::reap() {
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    running_ = false;
    // A program ended by a signal gives 128 plus its number, as shells do: SIGTERM, 15, gives 143.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
