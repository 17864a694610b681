#include "Platform/Foundation/FileIO.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace {

constexpr mode_t kOwnerFile = S_IRUSR | S_IWUSR;
constexpr mode_t kOwnerFolder = S_IRWXU;
constexpr std::string_view kTemporarySuffix = ".tmp";

bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        contents.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// The process id in "<name>.<pid>.tmp", or nothing when `entry` is not such a name.
std::optional<pid_t> temporaryFileOwner(std::string_view entry, std::string_view name) {
    if (entry.size() <= name.size() + 1 + kTemporarySuffix.size() || !entry.starts_with(name) ||
        entry[name.size()] != '.' || !entry.ends_with(kTemporarySuffix))
        return std::nullopt;
    std::string_view digits = entry.substr(name.size() + 1);
    digits.remove_suffix(kTemporarySuffix.size());
    if (digits.size() > 9) return std::nullopt;
    pid_t pid = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

bool processIsGone(pid_t pid) {
    return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(out).str();
}

std::filesystem::path temporaryPathFor(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    // Appended piecewise: GCC 12 reports a false -Wrestrict on the joined temporary at -O3.
    temporary += ".";
    temporary += std::to_string(::getpid());
    temporary += kTemporarySuffix;
    return temporary;
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view contents) {
    std::filesystem::path temporary = temporaryPathFor(path);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kOwnerFile);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, kOwnerFile) == 0 && writeAll(fd, contents) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
    }
    return ok;
}

void removeStaleTemporaryFiles(const std::filesystem::path& path) {
    std::error_code error;
    std::string name = path.filename().string();
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), error)) {
        std::optional<pid_t> owner = temporaryFileOwner(entry.path().filename().string(), name);
        if (owner && processIsGone(*owner)) std::filesystem::remove(entry.path(), error);
    }
}

bool createPrivateDirectories(const std::filesystem::path& folder, std::error_code& error) {
    if (std::filesystem::is_directory(folder, error)) return true;
    std::filesystem::path parent = folder.parent_path();
    if (!parent.empty() && parent != folder && !createPrivateDirectories(parent, error)) return false;
    int failure = 0;
    if (::mkdir(folder.c_str(), kOwnerFolder) == 0) {
        // The umask may have taken bits the owner needs.
        if (::chmod(folder.c_str(), kOwnerFolder) != 0) failure = errno;
    } else {
        failure = errno;
        if (failure == EEXIST) failure = std::filesystem::is_directory(folder, error) ? 0 : ENOTDIR;
    }
    error = failure ? std::error_code(failure, std::generic_category()) : std::error_code();
    return failure == 0;
}

void restrictToOwner(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::symlink_status(file, error).type() == std::filesystem::file_type::regular)
        ::chmod(file.c_str(), kOwnerFile);
}
