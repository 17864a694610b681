#include "Platform/Security/Keychain.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/Log.h"

namespace {

std::mutex keychainMutex;

// The items as {service: {account: password}}; empty when the file is missing or unreadable.
// Parse errors are not logged in detail: their text could quote a stored value.
nlohmann::json readItems(const std::filesystem::path& file) {
    std::optional<std::string> text = readFile(file);
    if (!text) return nlohmann::json::object();
    auto items = nlohmann::json::parse(*text, nullptr, false);
    if (items.is_discarded() || !items.is_object()) {
        logLine("Keychain file unreadable; treated as empty");
        return nlohmann::json::object();
    }
    return items;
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
    nlohmann::json items = readItems(keychainFile());
    auto serviceItems = items.find(service);
    if (serviceItems == items.end() || !serviceItems->is_object()) return std::nullopt;
    auto item = serviceItems->find(account);
    if (item == serviceItems->end() || !item->is_string()) return std::nullopt;
    return item->get<std::string>();
}

bool Keychain::setPassword(const std::string& password, const std::string& service,
                           const std::string& account) {
    std::lock_guard lock(keychainMutex);
    std::filesystem::path file = keychainFile();
    nlohmann::json items = readItems(file);
    if (!items[service].is_object()) items[service] = nlohmann::json::object();
    items[service][account] = password;
    return writeItems(file, items);
}

bool Keychain::deletePasswordForService(const std::string& service, const std::string& account) {
    std::lock_guard lock(keychainMutex);
    std::filesystem::path file = keychainFile();
    nlohmann::json items = readItems(file);
    auto serviceItems = items.find(service);
    if (serviceItems == items.end() || !serviceItems->is_object() || serviceItems->erase(account) == 0)
        return false;
    if (serviceItems->empty()) items.erase(serviceItems);
    return writeItems(file, items);
}
