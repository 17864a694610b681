/*
 * Keeps one list of component calls for the process, appended under a mutex and read back whole,
 * by component or as labels. Readers return copies made under the lock, so a caller can go through
 * them while other threads record.
 */
#include "Platform/Components/CallRecorder.h"

CallRecorder& CallRecorder::shared() {
    static CallRecorder recorder;
    return recorder;
}

void CallRecorder::record(std::string component, std::string name, Value arguments) {
    std::lock_guard lock(mutex_);
    calls_.push_back(ComponentCall{std::move(component), std::move(name), std::move(arguments)});
}

std::vector<ComponentCall> CallRecorder::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<ComponentCall> CallRecorder::calls(std::string_view component) const {
    std::lock_guard lock(mutex_);
    std::vector<ComponentCall> matching;
    for (const auto& call : calls_) {
        if (call.component == component) matching.push_back(call);
    }
    return matching;
}

std::vector<std::string> CallRecorder::labels() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> result;
    result.reserve(calls_.size());
    for (const auto& call : calls_) result.push_back(call.label());
    return result;
}

Value CallRecorder::lastArguments(std::string_view label) const {
    std::lock_guard lock(mutex_);
    // Walks from the newest call back, so when a label was recorded twice the later arguments win.
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
        if (it->label() == label) return it->arguments;
    }
    return {};
}

void CallRecorder::clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}
