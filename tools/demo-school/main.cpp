// The demo school: the fake school server with a small school seeded, listening on loopback until
// it is interrupted or terminated, so that `kavo` has a school to sign in to.

#include <pthread.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "Platform/Foundation/Bundle.h"
#include "demo-school/DemoSchool.h"

namespace {

const int kDefaultPort = 8780;

const char* const kUsage =
    "usage: demo_school [--port N] [--bundle DIR] [--write-bundle DIR]\n"
    "  --port N            listen on 127.0.0.1:N (default 8780; 0 takes any free port)\n"
    "  --bundle DIR        the app bundle whose keys the school checks signatures with\n"
    "                      (default: the repository's Resources)\n"
    "  --write-bundle DIR  copy that bundle into DIR with every service pointing at this school\n";

struct Options {
    int port = kDefaultPort;
    std::filesystem::path bundle = std::filesystem::path(KAVO_SOURCE_DIR) / "Resources";
    std::optional<std::filesystem::path> writeBundle;
};

std::optional<int> portNumber(const std::string& text) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    int port = std::stoi(text);
    return port <= 65535 ? std::optional<int>(port) : std::nullopt;
}

// Exits with the usage on anything it does not understand.
Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; i += 2) {
        std::string name = argv[i];
        if (name == "--help" || name == "-h") {
            std::cout << kUsage;
            std::exit(0);
        }
        bool hasValue = i + 1 < argc;
        std::string value = hasValue ? argv[i + 1] : "";
        if (name == "--port" && portNumber(value)) {
            options.port = *portNumber(value);
        } else if (name == "--bundle" && hasValue) {
            options.bundle = value;
        } else if (name == "--write-bundle" && hasValue) {
            options.writeBundle = value;
        } else {
            std::cerr << "demo_school: cannot use \"" << name << "\"\n" << kUsage;
            std::exit(2);
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    Options options = parse(argc, argv);

    // Blocked before the server's threads start, so that they inherit the mask and only
    // sigwait below takes these signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    Bundle::main().load(options.bundle);
    if (Bundle::main().stringForInfoDictionaryKey("KAVOSigningKeys.course").empty()) {
        std::cerr << "demo_school: no bundle with signing keys in " << options.bundle << "\n";
        return 1;
    }
    try {
        FakeSchoolServer server(options.port, FakeSchoolServer::Recording::none);
        DemoSchool::seed(server);
        if (options.writeBundle) copyBundlePointingAt(options.bundle, *options.writeBundle, server.baseURL());
        std::cout << "demo school at " << server.baseURL() << std::endl;
        int signal = 0;
        sigwait(&stopSignals, &signal);
    } catch (const std::exception& error) {
        std::cerr << "demo_school: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
