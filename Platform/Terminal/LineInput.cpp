#include "Platform/Terminal/LineInput.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// As much as one read takes; a long line arrives in as many reads as it needs, one after another.
constexpr size_t kChunk = 64 * 1024;

}  // namespace

LineInput::LineInput(int fd, size_t longestLine) : fd_(fd), longestLine_(longestLine) {}

bool LineInput::isTerminal() const {
    return isatty(fd_) == 1;
}

std::optional<std::string> LineInput::nextLine(std::chrono::milliseconds wait) {
    if (auto line = takeLine()) return line;
    if (endOfInput_) return std::nullopt;
    readAvailable(wait);
    return takeLine();
}

std::optional<std::string> LineInput::takeLine() {
    size_t end = buffer_.find('\n', scanned_);
    size_t next = end + 1;
    if (end == std::string::npos || end - start_ > longestLine_) {
        size_t pending = buffer_.size() - start_;
        if (pending >= longestLine_) {
            end = next = start_ + longestLine_;
        } else if (endOfInput_ && pending > 0) {
            end = next = buffer_.size();
        } else {
            scanned_ = buffer_.size();
            return std::nullopt;
        }
    }
    std::string line = buffer_.substr(start_, end - start_);
    start_ = scanned_ = next;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

void LineInput::readAvailable(std::chrono::milliseconds wait) {
    // Lines already taken are dropped once they make up half the buffer, so that many short
    // lines cost no more than one pass over them.
    if (start_ > 0 && start_ >= buffer_.size() / 2) {
        buffer_.erase(0, start_);
        scanned_ -= start_;
        start_ = 0;
    }
    int timeout = static_cast<int>(wait.count());
    while (buffer_.size() - start_ < longestLine_) {
        pollfd ready{fd_, POLLIN, 0};
        int polled = poll(&ready, 1, timeout);
        if (polled == 0 || (polled < 0 && errno == EINTR)) return;
        if (polled < 0) {
            endOfInput_ = true;
            return;
        }
        char chunk[kChunk];
        ssize_t count = read(fd_, chunk, sizeof chunk);
        if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN)) {
            endOfInput_ = true;
            return;
        }
        if (count > 0) {
            buffer_.append(chunk, static_cast<size_t>(count));
            // Once a whole line is there, it is taken before more is read.
            if (std::memchr(chunk, '\n', static_cast<size_t>(count))) return;
        }
        timeout = 0;
    }
}
