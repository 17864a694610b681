#include "Platform/Terminal/LineInput.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

LineInput::LineInput(int fd) : fd_(fd) {}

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
    size_t newline = buffer_.find('\n');
    if (newline == std::string::npos && !(endOfInput_ && !buffer_.empty())) return std::nullopt;
    std::string line = buffer_.substr(0, newline);
    buffer_.erase(0, newline == std::string::npos ? buffer_.size() : newline + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

void LineInput::readAvailable(std::chrono::milliseconds wait) {
    pollfd ready{fd_, POLLIN, 0};
    int polled = poll(&ready, 1, static_cast<int>(wait.count()));
    if (polled == 0 || (polled < 0 && errno == EINTR)) return;
    if (polled < 0) {
        endOfInput_ = true;
        return;
    }
    char chunk[4096];
    ssize_t count = read(fd_, chunk, sizeof chunk);
    if (count > 0) {
        buffer_.append(chunk, static_cast<size_t>(count));
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
        endOfInput_ = true;
    }
}
