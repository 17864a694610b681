#pragma once

#include <string>

#include "Platform/Terminal/TerminalSession.h"

// What a terminal session wrote for a piped script, and the status it ended with.
struct PipedVisit {
    std::string transcript;
    int status = -1;
};

// Runs a TerminalSession over `script` as `kavo < script` would run it, on the screen the test
// has set up. The script is written from another thread, so it may be of any length.
PipedVisit runPipedSession(const std::string& script, TerminalSession::Timing timing,
                           size_t longestLine = LineInput::kLongestLine);
