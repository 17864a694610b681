#include "Platform/Security/Keychain.h"

#include <mutex>

#include "Platform/Foundation/DataFile.h"
#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/IcuSupport.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/Log.h"

namespace {

std::mutex keychainMutex;

// The items as {service: {account: password}}: empty when there is no file yet, or when a garbled
// one has been moved aside (kept for a person to look at, never overwritten). Nothing when the
// file cannot be used now (unreadable, or garbled and not movable): writing then would lose it.
// Valid JSON nested deeper than the decoder takes counts as garbled: no item is kept that deep,
// and walking it would exhaust the stack. So does a file past the bound: reading and rewriting it
// on every call would hold up the screens, and so does a link or anything else that is no file:
// its items are not ours to read, nor its target ours to write. Parse errors are not logged in
// detail: their text could quote a stored value.
std::optional<Value> readItems(const std::filesystem::path& file) {
    DataFileContents read = readDataFile(file, Keychain::maximumFileSize);
    if (read.state == DataFileState::Missing) return Value::Dictionary{};
    if (read.state == DataFileState::CannotRead) {
        logLine("Keychain file cannot be read now; left as it is");
        return std::nullopt;
    }
    std::optional<Value> items = read.state == DataFileState::Read ? parseJson(read.bytes) : std::nullopt;
    if (items && items->isDictionary()) return items;
    std::filesystem::path aside = moveFileAside(file);
    if (aside.empty()) {
        logLine("Keychain file unreadable and could not be moved aside; left as it is");
        return std::nullopt;
    }
    logLine("Keychain file unreadable; kept as " + aside.filename().string() + ", starting empty");
    return Value::Dictionary{};
}

KeychainResult writeItems(const std::filesystem::path& file, const Value& items) {
    std::string text = toJsonString(items);
    // Written, it would be moved aside on the next read, with every item in it.
    if (text.size() > Keychain::maximumFileSize) {
        logLine("Keychain file would be too large; not written");
        return {KeychainResult::Status::Full};
    }
    if (writeFileAtomically(file, text)) return {KeychainResult::Status::Stored};
    logLine("Keychain file could not be written");
    return {KeychainResult::Status::NotWritten};
}

}  // namespace

std::filesystem::path Keychain::keychainFile() {
    return FileLocations::libraryDirectory() / "Keychain.json";
}

std::optional<std::string> Keychain::passwordForService(const std::string& service,
                                                        const std::string& account) {
    std::lock_guard lock(keychainMutex);
    std::optional<Value> items = readItems(keychainFile());
    if (!items) return std::nullopt;
    const Value& item = (*items)[service][account];
    if (!item.isString()) return std::nullopt;
    return item.string();
}

KeychainResult Keychain::setPassword(const std::string& password, const std::string& service,
                                     const std::string& account) {
    // JSON holds text only; anything else would be stored altered.
    if (!isUtf8(password) || !isUtf8(service) || !isUtf8(account)) return {};
    std::lock_guard lock(keychainMutex);
    std::filesystem::path file = keychainFile();
    std::optional<Value> items = readItems(file);
    if (!items) return {};
    Value serviceItems = (*items)[service];
    serviceItems.set(account, password);
    items->set(service, std::move(serviceItems));
    return writeItems(file, *items);
}

bool Keychain::deletePasswordForService(const std::string& service, const std::string& account) {
    std::lock_guard lock(keychainMutex);
    std::filesystem::path file = keychainFile();
    std::optional<Value> items = readItems(file);
    if (!items) return false;
    Value serviceItems = (*items)[service];
    if (!serviceItems.contains(account)) return false;
    serviceItems.remove(account);
    if (serviceItems.count() == 0) {
        items->remove(service);
    } else {
        items->set(service, std::move(serviceItems));
    }
    return static_cast<bool>(writeItems(file, *items));
}
