#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// What became of storing an item: stored, or why not. A full keychain refuses an item while the
// disk may well have room, which a person is told apart from a disk that refused the file.
struct [[nodiscard]] KeychainResult {
    enum class Status { Stored, Full, NotWritten };
    Status status = Status::NotWritten;

    explicit operator bool() const { return status == Status::Stored; }
};

// Generic password items addressed by service and account, as the phone's keychain keeps them.
// They live in one file under the library folder that only the user may read (mode 0600); every
// change replaces the whole file at once, so a reader never sees half of one. A garbled file is
// moved aside (kept as "Keychain.json.broken-<n>") and the keychain starts empty, and so is one
// past `maximumFileSize`, which no keychain of the app's few items comes near; one that cannot be
// read now is left alone and nothing is written over it. Values never reach a log. Safe to call
// from any thread.
class Keychain {
public:
    static constexpr size_t maximumFileSize = 256 * 1024;

    // The stored text, or nothing when there is no such item (or the file cannot be read).
    static std::optional<std::string> passwordForService(const std::string& service,
                                                         const std::string& account);
    // Stores or replaces the item: Full when it would take the file past its bound, NotWritten
    // when it is not UTF-8 text or the file could not be read or written.
    static KeychainResult setPassword(const std::string& password, const std::string& service,
                                      const std::string& account);
    // Removes the item; false when there was none or the file could not be written.
    static bool deletePasswordForService(const std::string& service, const std::string& account);

    static std::filesystem::path keychainFile();
};
