#pragma once

#include <filesystem>

// Where the app keeps its files: every folder lies under one data root, which the command
// line and tests choose. Folders are created when first asked for, for their owner alone.
class FileLocations {
public:
    // Default: $XDG_DATA_HOME/kavo, else ~/.local/share/kavo.
    static std::filesystem::path dataRoot();
    // The data root dataRoot() names, without making it.
    static std::filesystem::path dataRootPath();
    // Kept absolute, with its links resolved: every path made below it has one spelling, however
    // `root` was spelt (relative, with "..", through a link).
    static void setDataRoot(const std::filesystem::path& root);

    static std::filesystem::path documentsDirectory();
    static std::filesystem::path cachesDirectory();
    static std::filesystem::path applicationSupportDirectory();
    // Holds what the phone keeps outside the app's sandbox (user defaults, keychain).
    static std::filesystem::path libraryDirectory();
};
