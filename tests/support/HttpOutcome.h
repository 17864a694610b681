#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Http/HttpSessionManager.h"

// Records the callbacks of one asynchronous HttpSessionManager call; must outlive the call.
struct HttpOutcome {
    int calls = 0;
    bool succeeded = false;
    int status = -1;
    Value reply;
    std::string body;
    std::optional<HttpError> error;
    std::thread::id thread;

    HttpSessionManager::JsonSuccess jsonSuccess() {
        return [this](int s, const Value& r) {
            record(s, true);
            reply = r;
        };
    }
    HttpSessionManager::DataSuccess dataSuccess() {
        return [this](int s, const std::string& b) {
            record(s, true);
            body = b;
        };
    }
    HttpSessionManager::Failure failure() {
        return [this](int s, const HttpError& e) {
            record(s, false);
            error = e;
        };
    }

    // Runs the main loop until a callback has run or `timeout` has passed.
    bool wait(std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        return RunLoop::main().runUntil([this] { return calls > 0; }, timeout);
    }

private:
    void record(int s, bool success) {
        ++calls;
        succeeded = success;
        status = s;
        thread = std::this_thread::get_id();
    }
};
