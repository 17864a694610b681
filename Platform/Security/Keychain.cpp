#include "Platform/Security/Keychain.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>

#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/Log.h"

namespace {

std::mutex keychainMutex;

// The items as {service: {account: password}}; empty when the file is missing or unreadable.
// Parse errors are not logged in detail: their text could quote a stored value.
nlohmann::json readItems(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nlohmann::json::object();
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto items = nlohmann::json::parse(text, nullptr, false);
    if (items.is_discarded() || !items.is_object()) {
        logLine("Keychain file unreadable; treated as empty");
        return nlohmann::json::object();
    }
    return items;
}

bool writeAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

// Writes a new file beside the old one, readable by the user only, and renames it over the old one.
bool writeItems(const std::filesystem::path& file, const nlohmann::json& items) {
    std::string text;
    try {
        text = items.dump();
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    std::filesystem::path pattern = file;
    pattern += ".XXXXXX";
    std::string temporary = pattern.string();
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        logLine("Keychain file could not be written");
        return false;
    }
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(temporary.c_str(), file.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        logLine("Keychain file could not be written");
    }
    return ok;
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
