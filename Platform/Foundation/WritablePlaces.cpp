#include "Platform/Foundation/WritablePlaces.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "Platform/Foundation/DataFile.h"
#include "Platform/Foundation/FileIO.h"

namespace {

std::string described(const std::filesystem::path& place, int error) {
    return place.string() + " (" + std::generic_category().message(error) + ")";
}

// Makes, writes and removes a small file in `folder`: a read-only or full file system shows only
// when something is written. The file is made new, so nothing that stands at its name is written
// through or waited on.
int probeFolder(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder / ".kavo-write-check";
    if (!writeTemporaryFile(probe, "k")) return errno;
    openDataFolder(folder).removeFile(temporaryPathFor(probe).filename().string());
    return 0;
}

// A folder in the file's place fails with EISDIR; a pipe without a reader does not wait for one. A
// file gone meanwhile is made when it is written.
int openForWriting(const std::filesystem::path& file) {
    int fd = openDataFile(file, O_WRONLY);
    if (fd < 0) return errno == ENOENT ? 0 : errno;
    ::close(fd);
    return 0;
}

std::filesystem::file_type typeOf(const std::filesystem::path& file) {
    std::error_code ignored;
    return std::filesystem::symlink_status(file, ignored).type();
}

}  // namespace

std::string unwritablePlace(const std::vector<std::filesystem::path>& folders,
                            const std::vector<std::filesystem::path>& files,
                            const std::vector<std::filesystem::path>& settingsFiles) {
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        if (!makeDataDirectory(folder, error)) return described(folder, error.value());
        if (int failure = probeFolder(folder)) return described(folder, failure);
    }
    // A link is never opened: like anything else that is neither a file nor a folder, it is its
    // owner's to move aside.
    for (const std::filesystem::path& file : files) {
        if (typeOf(file) != std::filesystem::file_type::regular) continue;
        if (int failure = openForWriting(file)) return described(file, failure);
    }
    for (const std::filesystem::path& file : settingsFiles) {
        auto type = typeOf(file);
        if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::directory)
            continue;
        if (int failure = openForWriting(file)) return described(file, failure);
    }
    return "";
}
