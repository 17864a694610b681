#pragma once

#include <optional>
#include <string>

#include "Platform/Foundation/RunLoop.h"

// Lines read from a file descriptor, typed at a terminal or piped in, by a watch on the main
// loop: what has arrived is read as the loop finds it ready, so the loop never blocks on the
// input. The watch is on only while no whole line waits to be taken, so a long script is read
// no faster than its lines are taken. A last line without a newline still counts.
//
// Made, used and destroyed on the main loop's thread. The descriptor stays open; its owner
// closes it after this is gone.
class LineInput {
public:
    // A line longer than this (no command needs one) is taken as its beginning of this length and
    // said to be cut; the rest of it is read and dropped, never taken as a line of its own, and an
    // input without line ends cannot fill the memory.
    static constexpr size_t kLongestLine = 64 * 1024 * 1024;

    explicit LineInput(int fd, size_t longestLine = kLongestLine);
    ~LineInput();
    LineInput(const LineInput&) = delete;
    LineInput& operator=(const LineInput&) = delete;

    // The next whole line (without its line end); none while no whole line has arrived or once
    // the input has ended.
    std::optional<std::string> nextLine();
    // Whether the line nextLine() gave last was longer than the longest line, and so cut.
    bool lastLineCut() const { return lastLineCut_; }
    // Whether there is neither a line to take nor the end to see until more arrives; the
    // descriptor is watched meanwhile.
    bool awaitsInput() const { return watch_.has_value(); }
    // Whether the input has ended and every line has been taken.
    bool ended() const { return endOfInput_ && start_ == buffer_.size(); }
    // Whether a person types the lines (as opposed to a pipe or a file).
    bool isTerminal() const;

private:
    // Whether a line waits to be taken.
    bool hasLine();
    std::optional<std::string> takeLine();
    // Drops what has arrived of a cut line's rest, up to and with its line end.
    void dropRestOfCutLine();
    // Reads once what the descriptor holds; the watch's callback.
    void readAvailable();
    // Watches the descriptor exactly while more is wanted.
    void updateWatch();

    int fd_;
    size_t longestLine_;
    std::optional<RunLoop::WatchId> watch_;
    std::string buffer_;
    // Where the lines not yet taken begin in buffer_.
    size_t start_ = 0;
    // How far buffer_ is known to hold no line end.
    size_t scanned_ = 0;
    bool endOfInput_ = false;
    bool lastLineCut_ = false;
    // Whether the rest of a cut line is still arriving.
    bool skippingCutLine_ = false;
};
