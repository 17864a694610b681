#include "Platform/Security/Keychain.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/Log.h"

namespace {

std::mutex keychainMutex;

// The items as {service: {account: password}}: empty when there is no file yet, or when a garbled
// one has been moved aside (kept for a person to look at, never overwritten). Nothing when the
// file cannot be used now (unreadable, or garbled and not movable): writing then would lose it.
// Parse errors are not logged in detail: their text could quote a stored value.
std::optional<nlohmann::json> readItems(const std::filesystem::path& file) {
    std::error_code error;
    auto status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) return nlohmann::json::object();
    std::optional<std::string> text =
        status.type() == std::filesystem::file_type::regular ? readFile(file) : std::nullopt;
    if (!text) {
        logLine("Keychain file cannot be read now; left as it is");
        return std::nullopt;
    }
    auto items = nlohmann::json::parse(*text, nullptr, false);
    if (!items.is_discarded() && items.is_object()) return items;
    std::filesystem::path aside = moveFileAside(file);
    if (aside.empty()) {
        logLine("Keychain file unreadable and could not be moved aside; left as it is");
        return std::nullopt;
    }
    logLine("Keychain file unreadable; kept as " + aside.filename().string() + ", starting empty");
    return nlohmann::json::object();
}

bool writeItems(const std::filesystem::path& file, const nlohmann::json& items) {
    std::string text;
    try {
        text = items.dump();
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    if (writeFileAtomically(file, text)) return true;
    logLine("Keychain file could not be written");
    return false;
}

}  // namespace

std::filesystem::path Keychain::keychainFile() {
    return FileLocations::libraryDirectory() / "Keychain.json";
}

std::optional<std::string> Keychain::passwordForService(const std::string& service,
                                                        const std::string& account) {
    std::lock_guard lock(keychainMutex);
    std::optional<nlohmann::json> items = readItems(keychainFile());
    if (!items) return std::nullopt;
    auto serviceItems = items->find(service);
    if (serviceItems == items->end() || !serviceItems->is_object()) return std::nullopt;
    auto item = serviceItems->find(account);
    if (item == serviceItems->end() || !item->is_string()) return std::nullopt;
    return item->get<std::string>();
}

bool Keychain::setPassword(const std::string& password, const std::string& service,
                           const std::string& account) {
    std::lock_guard lock(keychainMutex);
    std::filesystem::path file = keychainFile();
    std::optional<nlohmann::json> items = readItems(file);
    if (!items) return false;
    nlohmann::json& serviceItems = (*items)[service];
    if (!serviceItems.is_object()) serviceItems = nlohmann::json::object();
    serviceItems[account] = password;
    return writeItems(file, *items);
}

bool Keychain::deletePasswordForService(const std::string& service, const std::string& account) {
    std::lock_guard lock(keychainMutex);
    std::filesystem::path file = keychainFile();
    std::optional<nlohmann::json> items = readItems(file);
    if (!items) return false;
    auto serviceItems = items->find(service);
    if (serviceItems == items->end() || !serviceItems->is_object() || serviceItems->erase(account) == 0)
        return false;
    if (serviceItems->empty()) items->erase(serviceItems);
    return writeItems(file, *items);
}
