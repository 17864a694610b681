#include "Platform/Terminal/LineInput.h"

#include <unistd.h>

#include <cerrno>

namespace {

// As much as one read takes; a long line arrives in as many reads as it needs, a turn of the loop each.
constexpr size_t kChunk = 64 * 1024;

}  // namespace

LineInput::LineInput(int fd, size_t longestLine) : fd_(fd), longestLine_(longestLine) {
    updateWatch();
}

LineInput::~LineInput() {
    if (watch_) RunLoop::main().unwatch(*watch_);
}

bool LineInput::isTerminal() const {
    return isatty(fd_) == 1;
}

std::optional<std::string> LineInput::nextLine() {
    auto line = takeLine();
    updateWatch();
    return line;
}

bool LineInput::hasLine() {
    size_t pending = buffer_.size() - start_;
    if (pending >= longestLine_ || (endOfInput_ && pending > 0)) return true;
    size_t end = buffer_.find('\n', scanned_);
    scanned_ = end == std::string::npos ? buffer_.size() : end;
    return end != std::string::npos;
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

void LineInput::readAvailable() {
    // Lines already taken are dropped once they make up half the buffer, so that many short
    // lines cost no more than one pass over them.
    if (start_ > 0 && start_ >= buffer_.size() / 2) {
        buffer_.erase(0, start_);
        scanned_ -= start_;
        start_ = 0;
    }
    char chunk[kChunk];
    ssize_t count = read(fd_, chunk, sizeof chunk);
    if (count > 0) {
        buffer_.append(chunk, static_cast<size_t>(count));
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
        endOfInput_ = true;
    }
    updateWatch();
}

void LineInput::updateWatch() {
    bool wanted = !endOfInput_ && !hasLine();
    if (wanted && !watch_) {
        watch_ =
            RunLoop::main().watch(fd_, RunLoop::readable, [this](RunLoop::IoEvents) { readAvailable(); });
    } else if (!wanted && watch_) {
        RunLoop::main().unwatch(*watch_);
        watch_.reset();
    }
}
