#include "Platform/Foundation/Log.h"

#include <cstdio>
#include <mutex>

#include "Platform/Foundation/ControlCharacters.h"

namespace {
std::mutex logMutex;
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}
}  // namespace

void logLine(const std::string& line) {
    std::lock_guard lock(logMutex);
    if (sink()) {
        sink()(line);
    } else {
        // Lines may carry a server's words; standard error is often a terminal.
        std::fprintf(stderr, "%s\n", escapingControlCharacters(line, "\n\t").c_str());
    }
}

void setLogSink(std::function<void(const std::string&)> s) {
    std::lock_guard lock(logMutex);
    sink() = std::move(s);
}
