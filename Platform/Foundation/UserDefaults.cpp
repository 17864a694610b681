/*
 * Keeps one dictionary of settings in memory and mirrors it to a JSON file. Each public read or
 * change takes the mutex and loads the file if that has not happened yet; the private load and
 * save steps expect the mutex to be held already. A change marks the dictionary dirty and writes
 * all of it, and the mark stays after a failed write so that a later synchronize can try again.
 */
#include "Platform/Foundation/UserDefaults.h"

#include <cctype>
#include <system_error>

#include "Platform/Foundation/DataFile.h"
#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/Log.h"

namespace {

// Stored files of earlier versions name the first one kept this way.
constexpr AsideNames kAsideNames{".corrupt", true};

// Searches nested arrays and dictionaries to any depth, so one Object deep inside is enough to
// refuse the whole value.
bool holdsObject(const Value& value) {
    switch (value.type()) {
        case Value::Type::Object:
            return true;
        case Value::Type::Array:
            for (const auto& element : value.array()) {
                if (holdsObject(element)) return true;
            }
            return false;
        case Value::Type::Dictionary:
            for (const auto& [key, element] : value.dictionary()) {
                if (holdsObject(element)) return true;
            }
            return false;
        default:
            return false;
    }
}

// As NSString's boolValue: after white space, an optional sign and zeros, "Y", "y", "T", "t" or
// a digit 1-9 means true.
bool textMeansTrue(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && text[i] == '0') ++i;
    // Nothing but zeros, or nothing at all, is false. "007" stops at the 7 and is true; "0.5"
    // stops at the point and is false.
    if (i == text.size()) return false;
    char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

}  // namespace

UserDefaults& UserDefaults::standard() {
    static UserDefaults defaults;
    return defaults;
}

std::filesystem::path UserDefaults::storagePath() {
    std::filesystem::path directory = FileLocations::libraryDirectory() / "Preferences";
    std::error_code ignored;
    makeDataDirectory(directory, ignored);
    return directory / "UserDefaults.json";
}

void UserDefaults::loadIfNeeded() {
    if (loaded_) return;
    // Set before the read, so a load that fails is not tried again on each access; only reset()
    // allows another.
    loaded_ = true;
    dirty_ = false;
    writable_ = true;
    path_ = storagePath();
    values_ = Value(Value::Dictionary{});
    // A link, a FIFO or a file past its bound is damaged like a garbled file, never followed,
    // waited on nor read.
    DataFileContents read = readDataFile(path_, maximumFileSize);
    if (read.state == DataFileState::Missing || read.state == DataFileState::CannotRead) return;
    // A state other than Read leaves this empty, so such a file takes the same way aside as text
    // that does not parse or whose top level is not a dictionary, such as "[1]".
    std::optional<Value> parsed = read.state == DataFileState::Read ? parseJson(read.bytes) : std::nullopt;
    if (parsed && parsed->isDictionary()) {
        values_ = std::move(*parsed);
        return;
    }
    std::filesystem::path aside = moveFileAside(path_, kAsideNames);
    if (aside.empty()) {
        // Written, the settings would replace the file a person may still want back.
        writable_ = false;
        logLine("User defaults file could not be read nor moved aside; settings stay in memory");
        return;
    }
    logLine("User defaults file could not be read; moved aside to " + aside.filename().string());
}

Value UserDefaults::objectForKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    // The value is copied out while the lock is held, so the caller keeps no reference into the
    // shared dictionary.
    return values_[key];
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) {
    Value value = objectForKey(key);
    // A boolean counts as a number here, so a stored true comes back as "1".
    if (value.isString() || value.isNumber()) return value.string();
    return std::nullopt;
}

int64_t UserDefaults::integerForKey(const std::string& key) {
    return objectForKey(key).integer();
}

bool UserDefaults::boolForKey(const std::string& key) {
    Value value = objectForKey(key);
    // Value's own boolean() reads only a leading number and would take "YES" for 0.
    if (value.isString()) return textMeansTrue(value.string());
    return value.boolean();
}

Value UserDefaults::dictionaryRepresentation() {
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    return values_;
}

void UserDefaults::setObject(const Value& value, const std::string& key) {
    if (holdsObject(value)) {
        logLine("Attempt to store a non-property-list value in user defaults for key " + key);
        return;
    }
    // The null value travels as a null pointer, which change() takes as a removal.
    change(key, value.isNull() ? nullptr : &value);
}

void UserDefaults::removeObjectForKey(const std::string& key) {
    change(key, nullptr);
}

void UserDefaults::change(const std::string& key, const Value* value) {
    std::lock_guard lock(mutex_);
    // The load must come before the edit, since it replaces the whole dictionary and would wipe
    // out a change made first.
    loadIfNeeded();
    if (value) {
        values_.set(key, *value);
    } else {
        values_.remove(key);
    }
    dirty_ = true;
    save();
}

bool UserDefaults::synchronize() {
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    // With nothing unsaved this succeeds without touching the disk.
    return !dirty_ || save();
}

bool UserDefaults::save() {
    if (!writable_) return false;
    const std::string text = toJsonString(values_);
    // Written, it would be moved aside on the next launch, with every setting in it.
    if (text.size() > maximumFileSize) {
        logLine("User defaults would be too large; the change stays in memory");
        return false;
    }
    if (!writeFileAtomically(path_, text)) {
        logLine("User defaults could not be written to " + path_.filename().string());
        return false;
    }
    dirty_ = false;
    return true;
}

void UserDefaults::reset() {
    std::lock_guard lock(mutex_);
    // Changes not yet written are dropped here. The path and the writable state are worked out
    // again by the next load.
    loaded_ = false;
    dirty_ = false;
    path_.clear();
    values_ = Value();
}
