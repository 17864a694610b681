#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// Sets the process's umask for the life of a test (files made meanwhile, also by child
// processes started meanwhile, get it) and restores the previous one after.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(previous_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t previous_;
};

// The permission bits of `path` itself (a link is not followed); 0 when it does not exist.
inline mode_t permissionsOf(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// What under `root`, `root` included, others could read: each folder not 0700 and each file not
// 0600, as "<path relative to root> <octal mode>".
inline std::vector<std::string> entriesNotOwnerOnly(const std::filesystem::path& root) {
    std::vector<std::string> found;
    auto check = [&](const std::filesystem::path& path) {
        mode_t expected = std::filesystem::is_directory(path) ? 0700 : 0600;
        mode_t mode = permissionsOf(path);
        if (mode == expected) return;
        char octal[8];
        std::snprintf(octal, sizeof octal, "%04o", static_cast<unsigned>(mode));
        found.push_back(std::filesystem::relative(path, root).string() + " " + octal);
    };
    check(root);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) check(entry.path());
    return found;
}
