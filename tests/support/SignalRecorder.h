/*
 * Turns a signal's events into a list of strings, so that a test can compare a whole run, its end
 * included, with one expected list. The subscription starts in the constructor, and its handlers
 * append to the same list that events() reads.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/Signal.h"

// Subscribes to a signal and keeps what it sends as text: each value as describe() writes it,
// "error:<message>" and "completed". Disposes its subscription when it goes away.
template <class T>
class SignalRecorder {
public:
    explicit SignalRecorder(const Signal<T>& signal) {
        // The handlers share ownership of the list instead of capturing the recorder, so the list
        // stays valid for as long as a handler exists.
        auto events = events_;
        subscription_ = signal.subscribe({
            .next = [events](const T& value) { events->push_back(describe(value)); },
            .error = [events](const Error& error) { events->push_back("error:" + error.message); },
            .completed = [events] { events->push_back("completed"); },
        });
    }

    const std::vector<std::string>& events() const { return *events_; }
    void dispose() { subscription_.dispose(); }

    static std::string describe(const T& value) {
        // The bool case must come before the arithmetic one, which also accepts bool and would
        // write "1" instead of "true".
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "true" : "false";
        } else if constexpr (std::is_arithmetic_v<T>) {
            // A double is written with six decimals, so 1.5 becomes "1.500000".
            return std::to_string(value);
        } else if constexpr (std::is_same_v<T, Value>) {
            return value.string();
        } else if constexpr (std::is_same_v<T, Unit>) {
            return "unit";
        } else if constexpr (std::is_same_v<T, Error>) {
            return value.message;
        } else {
            // Other types need a conversion to std::string, or the recorder does not compile for
            // them.
            return std::string(value);
        }
    }

private:
    std::shared_ptr<std::vector<std::string>> events_ = std::make_shared<std::vector<std::string>>();
    ScopedDisposable subscription_;
};

using Events = std::vector<std::string>;
