#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Value.h"

// One call the app made to a third-party component, with its arguments.
struct ComponentCall {
    std::string component;
    std::string name;
    Value arguments;

    // "Component.name", the form tests compare sequences in.
    std::string label() const { return component + "." + name; }
};

// The process-wide record of what the app asked of its third-party components, in the order it
// asked, across all components. Safe to use from any thread.
//
//   CallRecorder::shared().record("HotPatch", "startWithAppKey", Value::Dictionary{{"appKey", key}});
//   CallRecorder::shared().labels();  // {"HotPatch.startWithAppKey"}
class CallRecorder {
public:
    static CallRecorder& shared();

    void record(std::string component, std::string name, Value arguments = {});

    std::vector<ComponentCall> calls() const;
    std::vector<ComponentCall> calls(std::string_view component) const;
    std::vector<std::string> labels() const;
    // The arguments of the latest call with this label; null when there was none.
    Value lastArguments(std::string_view label) const;

    void clear();

private:
    CallRecorder() = default;

    mutable std::mutex mutex_;
    std::vector<ComponentCall> calls_;
};

// The calls of one component, recorded under its name, so the component's source names it once.
//
//   constexpr ComponentCalls kAudioCalls{"Audio"};
//   kAudioCalls.record("setActive", Value::Dictionary{{"active", true}});
class ComponentCalls {
public:
    explicit constexpr ComponentCalls(const char* component) : component_(component) {}

    void record(const char* name, Value arguments = {}) const {
        CallRecorder::shared().record(component_, name, std::move(arguments));
    }

private:
    const char* component_;
};
