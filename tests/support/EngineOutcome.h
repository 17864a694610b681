/*
 * Turns the callbacks of an engine call into plain fields that a test can check. Each factory
 * returns a lambda holding `this`; when it runs, record() counts the call and stores what the
 * shapes have in common, and the lambda then adds what only its own shape carries. A test passes
 * in these handlers, calls wait(), and reads the fields afterwards.
 */
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "Categories/Network/KAVOEngine.h"
#include "Platform/Foundation/RunLoop.h"
#include "support/ValuePrinting.h"

// Records which callback of one KAVOEngine call ran and with what; must outlive the call.
struct EngineOutcome {
    // Zero until a callback runs, which is what wait() tests; above 1 means that more than one
    // callback ran.
    int calls = 0;
    // "item", "list", "status", "number" or "failure".
    std::string shape;
    int httpStatus = -1;
    // Stays -1 for "number" and "failure", whose callbacks carry no result code.
    int resultCode = -1;
    Value message;
    int count = -1;
    Value payload;
    int number = -1;
    std::optional<HttpError> error;
    std::thread::id thread;

    KAVOEngine::ItemSuccess item() {
        return [this](int status, int code, const Value& text, const Value& data) {
            record("item", status, code, text);
            payload = data;
        };
    }
    KAVOEngine::ListSuccess list() {
        return [this](int status, int code, const Value& text, int itemCount, const Value& data) {
            record("list", status, code, text);
            count = itemCount;
            payload = data;
        };
    }
    KAVOEngine::StatusSuccess status() {
        return [this](int status, int code, const Value& text) { record("status", status, code, text); };
    }
    KAVOEngine::NumberSuccess numberSuccess() {
        return [this](int status, int value) {
            record("number", status, -1, Value());
            number = value;
        };
    }
    KAVOEngine::Failure failure() {
        return [this](int status, const HttpError& e) {
            record("failure", status, -1, Value());
            error = e;
        };
    }

    // Runs the main loop until a callback has run or `timeout` has passed.
    bool wait(std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        return RunLoop::main().runUntil([this] { return calls > 0; }, timeout);
    }

private:
    // Leaves `payload`, `count`, `number` and `error` alone, so after a second callback they may
    // still hold what the first one stored.
    void record(const char* kind, int status, int code, const Value& text) {
        ++calls;
        shape = kind;
        httpStatus = status;
        resultCode = code;
        message = text;
        thread = std::this_thread::get_id();
    }
};
