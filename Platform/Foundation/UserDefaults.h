#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "Platform/Foundation/Value.h"

// Small settings kept across launches (the session's login name and ids, the guide version),
// stored as one JSON dictionary in Library/Preferences under the data root. The file is read on
// first use; every change is written at once, atomically. A file that cannot be read as a
// dictionary is moved aside (".corrupt", or the first free ".corrupt-<n>" when that is taken) and
// the settings start empty, and so is one past `maximumFileSize`, unread; one that cannot be moved
// is never written over, and the settings then stay in memory. Settings that would take the file
// past its bound stay in memory too. Safe from any thread.
//
//   UserDefaults::standard().setObject("13800000000", "RawLogin");
//   UserDefaults::standard().stringForKey("RawLogin");   // "13800000000"
class UserDefaults {
public:
    // Far past the few short texts kept here.
    static constexpr size_t maximumFileSize = 1024 * 1024;

    static UserDefaults& standard();

    // The stored value; the null value when the key is absent.
    Value objectForKey(const std::string& key);
    // Text stored under the key, or the decimal text of a number; nothing for anything else.
    std::optional<std::string> stringForKey(const std::string& key);
    // A number, a boolean, or text that starts with a decimal number; 0 otherwise.
    int64_t integerForKey(const std::string& key);
    // A non-zero number, or the text "YES", "true" or a non-zero number (any case); false otherwise.
    bool boolForKey(const std::string& key);
    Value dictionaryRepresentation();

    // Storing the null value removes the key. A value that holds an Object cannot be stored: it is
    // refused with a log line and nothing changes.
    void setObject(const Value& value, const std::string& key);
    void setInteger(int64_t value, const std::string& key) {
        setObject(Value(static_cast<long long>(value)), key);
    }
    void setBool(bool value, const std::string& key) { setObject(Value(value), key); }
    void removeObjectForKey(const std::string& key);

    // Writes what a failed write left unsaved; returns whether the file now holds every change.
    bool synchronize();

    // Forgets what is in memory; the next use reads the file under the then current data root.
    // Tests call it after switching data roots.
    void reset();

    static std::filesystem::path storagePath();

private:
    UserDefaults() = default;

    void loadIfNeeded();
    void change(const std::string& key, const Value* value);
    bool save();

    std::mutex mutex_;
    bool loaded_ = false;
    bool dirty_ = false;
    // False while a damaged file that could not be moved aside stands at `path_`.
    bool writable_ = true;
    std::filesystem::path path_;
    Value values_;
};
