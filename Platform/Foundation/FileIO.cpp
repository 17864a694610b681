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

struct TemporaryFileName {
    std::string_view name;
    pid_t owner = 0;
};

// "<name>.<pid>.tmp" split into the name of the file written and the writer's process id, or
// nothing when `entry` is not such a name.
std::optional<TemporaryFileName> parseTemporaryFileName(std::string_view entry) {
    if (!entry.ends_with(kTemporarySuffix)) return std::nullopt;
    entry.remove_suffix(kTemporarySuffix.size());
    size_t dot = entry.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    std::string_view digits = entry.substr(dot + 1);
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    pid_t pid = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        pid = pid * 10 + (c - '0');
    }
    return TemporaryFileName{entry.substr(0, dot), pid};
}

bool processIsGone(pid_t pid) {
    return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Removes the temporary files in `folder` whose writers have ended and, when `name` is given,
// that were to become the file of that name.
void removeStaleTemporaryFilesNamed(const std::filesystem::path& folder,
                                    std::optional<std::string_view> name) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string entryName = entry.path().filename().string();
        auto temporary = parseTemporaryFileName(entryName);
        if (!temporary || (name && temporary->name != *name) || !processIsGone(temporary->owner)) continue;
        std::error_code ignored;
        if (entry.is_regular_file(ignored)) std::filesystem::remove(entry.path(), ignored);
    }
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
    // A link in the temporary file's place is removed, never written through.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW;
    int fd = ::open(temporary.c_str(), kFlags, kOwnerFile);
    if (fd < 0 && errno == ELOOP && ::unlink(temporary.c_str()) == 0)
        fd = ::open(temporary.c_str(), kFlags, kOwnerFile);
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
    removeStaleTemporaryFilesNamed(path.parent_path(), path.filename().string());
}

void removeStaleTemporaryFilesIn(const std::filesystem::path& folder) {
    removeStaleTemporaryFilesNamed(folder, std::nullopt);
}

std::filesystem::path moveFileAside(const std::filesystem::path& file) {
    std::error_code error;
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path aside = file;
        aside += ".broken-" + std::to_string(n);
        // A link already there, even one to nothing, is someone's damaged file too.
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, error))) continue;
        std::filesystem::rename(file, aside, error);
        if (error) return {};
        restrictToOwner(aside);
        return aside;
    }
    return {};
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
