#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What `kavo` is asked for on its command line: the bundle to read (services, keys, resources)
// and the data directory to keep the store, settings and keychain in, so that one build runs
// against the demo school, a real school or a test server.
//
//   TerminalOptions options = TerminalOptions::parse({"--bundle", "/tmp/b", "--data=/tmp/d"});
//   options.bundle;   // "/tmp/b"
struct TerminalOptions {
    // Empty: the default (the bundle beside the executable, the per-user data directory).
    std::filesystem::path bundle;
    std::filesystem::path data;
    // The longest one command may keep the app running before the next; empty: the session's own.
    std::optional<std::chrono::seconds> settleLimit;
    bool help = false;
    // Why the command line cannot be used; empty when it can.
    std::string error;

    // `arguments` leaves out the program name. Options take their value as the next argument or
    // after "=".
    static TerminalOptions parse(const std::vector<std::string>& arguments);
    static std::string usage();
};
