#include "Platform/Foundation/FileLocations.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "Platform/Foundation/DataFile.h"

namespace {

std::mutex rootMutex;
std::filesystem::path& root() {
    static std::filesystem::path r;
    return r;
}

std::filesystem::path defaultRoot() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "kavo";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "kavo";
    }
    return std::filesystem::temp_directory_path() / "kavo";
}

// One spelling of the root, whatever the command line said ("./d", "../x/d", "d/", a link to it):
// the test of whether a path lies below the root compares spellings, and a path the app made from
// one spelling must pass it under any other.
std::filesystem::path spelledOnce(const std::filesystem::path& r) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(r, error);
    if (error) return r.lexically_normal();
    std::filesystem::path one = std::filesystem::weakly_canonical(absolute, error);
    if (error) one = absolute.lexically_normal();
    if (!one.has_filename() && one.has_relative_path()) one = one.parent_path();
    return one;
}

// A folder that cannot be made shows up when it is written to; the start of `kavo` checks them.
std::filesystem::path ensured(const std::filesystem::path& p) {
    std::error_code ignored;
    makeDataDirectory(p, ignored);
    return p;
}

}  // namespace

std::filesystem::path FileLocations::dataRoot() {
    std::filesystem::path r = dataRootPath();
    // The root may be a link a person chose; only what lies below it is refused as one.
    std::error_code ignored;
    makeDataDirectory(r, ignored);
    return r;
}

std::filesystem::path FileLocations::dataRootPath() {
    std::lock_guard lock(rootMutex);
    if (root().empty()) root() = spelledOnce(defaultRoot());
    return root();
}

void FileLocations::setDataRoot(const std::filesystem::path& r) {
    std::lock_guard lock(rootMutex);
    // Absolute, so that a file: address made from it names the file wherever the process runs.
    root() = r.empty() ? r : spelledOnce(r);
}

std::filesystem::path FileLocations::documentsDirectory() {
    return ensured(dataRoot() / "Documents");
}

std::filesystem::path FileLocations::cachesDirectory() {
    return ensured(dataRoot() / "Library" / "Caches");
}

std::filesystem::path FileLocations::applicationSupportDirectory() {
    return ensured(dataRoot() / "Library" / "Application Support");
}

std::filesystem::path FileLocations::libraryDirectory() {
    return ensured(dataRoot() / "Library");
}
