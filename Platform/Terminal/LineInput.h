#pragma once

#include <chrono>
#include <optional>
#include <string>

// Lines read from a file descriptor, typed at a terminal or piped in, without ever keeping the
// caller waiting longer than it asks: the main loop keeps running between lines. What has
// arrived is read at once, however long the line. A last line without a newline still counts.
// The descriptor stays open; its owner closes it.
class LineInput {
public:
    // A line longer than this (no command needs one) is taken in pieces of this length, so that
    // an input without line ends cannot fill the memory.
    static constexpr size_t kLongestLine = 64 * 1024 * 1024;

    explicit LineInput(int fd, size_t longestLine = kLongestLine);
    LineInput(const LineInput&) = delete;
    LineInput& operator=(const LineInput&) = delete;

    // The next whole line (without its line end), waiting up to `wait` for it to arrive; none
    // when no whole line has arrived yet or the input has ended.
    std::optional<std::string> nextLine(std::chrono::milliseconds wait);
    // Whether the input has ended and every line has been taken.
    bool ended() const { return endOfInput_ && start_ == buffer_.size(); }
    // Whether a person types the lines (as opposed to a pipe or a file).
    bool isTerminal() const;

private:
    std::optional<std::string> takeLine();
    void readAvailable(std::chrono::milliseconds wait);

    int fd_;
    size_t longestLine_;
    std::string buffer_;
    // Where the lines not yet taken begin in buffer_.
    size_t start_ = 0;
    // How far buffer_ is known to hold no line end.
    size_t scanned_ = 0;
    bool endOfInput_ = false;
};
