/*
 * Turns the bytes of a descriptor into lines. Reads append to one buffer, and taking a line only
 * moves start_ forward, with the taken bytes erased later in bulk. The constructor, each read and
 * each nextLine() end in updateWatch(), which turns reading on or off by what is left. Throughout,
 * start_ <= scanned_ <= buffer_.size().
 */
#include "Platform/Terminal/LineInput.h"

#include <unistd.h>

#include <algorithm>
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
    dropRestOfCutLine();
    size_t pending = buffer_.size() - start_;
    if (pending > longestLine_ || (endOfInput_ && pending > 0)) return true;
    size_t end = buffer_.find('\n', scanned_);
    // Stays on the line end found, so takeLine() finds it at once; with none, the next search
    // covers only new bytes.
    scanned_ = end == std::string::npos ? buffer_.size() : end;
    return end != std::string::npos;
}

std::optional<std::string> LineInput::takeLine() {
    dropRestOfCutLine();
    lastLineCut_ = false;
    size_t end = buffer_.find('\n', scanned_);
    size_t pending = buffer_.size() - start_;
    // With a limit of 4, "abcd\n" is whole, while "abcdef" is given as "abcd" even before its line
    // end arrives.
    bool tooLong = end == std::string::npos ? pending > longestLine_ : end - start_ > longestLine_;
    if (tooLong) {
        std::string beginning = buffer_.substr(start_, longestLine_);
        lastLineCut_ = true;
        skippingCutLine_ = end == std::string::npos;
        start_ = scanned_ = skippingCutLine_ ? buffer_.size() : end + 1;
        return beginning;
    }
    if (end == std::string::npos) {
        if (!endOfInput_ || pending == 0) {
            scanned_ = buffer_.size();
            return std::nullopt;
        }
        end = buffer_.size();
    }
    std::string line = buffer_.substr(start_, end - start_);
    // A last line without a line end stops at the buffer's end, where end + 1 would point past it.
    start_ = scanned_ = std::min(end + 1, buffer_.size());
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

void LineInput::dropRestOfCutLine() {
    if (!skippingCutLine_) return;
    size_t end = buffer_.find('\n', start_);
    skippingCutLine_ = end == std::string::npos;
    start_ = scanned_ = skippingCutLine_ ? buffer_.size() : end + 1;
}

void LineInput::readAvailable() {
    // Lines already taken are dropped once they make up half the buffer, so that many short
    // lines cost no more than one pass over them.
    if (start_ > 0 && start_ >= buffer_.size() / 2) {
        buffer_.erase(0, start_);
        // scanned_ is never below start_, so this cannot wrap.
        scanned_ -= start_;
        start_ = 0;
    }
    char chunk[kChunk];
    ssize_t count = read(fd_, chunk, sizeof chunk);
    if (count > 0) {
        buffer_.append(chunk, static_cast<size_t>(count));
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
        // An interrupted or empty-handed read leaves the watch on for another try; other errors
        // count as the end of the input.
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
