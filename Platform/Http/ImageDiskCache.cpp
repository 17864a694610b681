/*
 * Keeps downloaded pictures as files named by a hash of their address and holds their disk use
 * under a limit. Reading goes straight to the file, while storing writes it, updates the index and
 * then evicts. The index is two views of the same entries, by name and by age, with `total_` as
 * their sum, so remember() and forget() must change all three together.
 */
#include "Platform/Http/ImageDiskCache.h"

#include <sys/stat.h>

#include <algorithm>
#include <system_error>

#include "Platform/Crypto/Digest.h"
#include "Platform/Foundation/DataFile.h"
#include "Platform/Foundation/DirectoryWalk.h"
#include "Platform/Foundation/FileIO.h"
#include "Platform/Graphics/ImageHeader.h"

ImageDiskCache::ImageDiskCache(std::filesystem::path folder, uintmax_t sizeLimit)
    : folder_(std::move(folder)), sizeLimit_(sizeLimit) {}

std::filesystem::path ImageDiskCache::fileFor(const std::string& url) const {
    return folder_ / hexadecimalText(sha1Digest(bytesFromString(url)).value_or(Bytes{}));
}

std::optional<std::string> ImageDiskCache::read(const std::string& url) const {
    auto file = fileFor(url);
    if (!isRealFolder(folder_)) return std::nullopt;
    // Reading leaves the file's age alone, so eviction goes by when a picture was written, not by
    // when it was last used.
    DataFileContents kept = readDataFile(file, ImageHeader::maximumFileSize);
    if (kept.state != DataFileState::Read) return std::nullopt;
    return std::move(kept.bytes);
}

void ImageDiskCache::store(const std::string& url, std::string_view bytes) {
    // A picture larger than the whole limit could never fit and would push out all the others
    // first.
    if (bytes.size() > sizeLimit_) return;
    std::error_code error;
    OpenFolder folder = makeDataFolder(folder_, error);
    if (!folder || !isRealFolder(folder_)) return;
    if (!indexed_) buildIndex(folder);
    auto file = fileFor(url);
    if (!writeFileAtomicallyIn(folder, file, bytes)) return;
    remember(folder, file.filename());
    evictOldest(folder);
}

void ImageDiskCache::buildIndex(const OpenFolder& folder) {
    indexed_ = true;
    for (const FolderEntry& entry : folder.entries()) remember(folder, entry.name);
}

void ImageDiskCache::remember(const OpenFolder& folder, const std::string& name) {
    // Dropping the old entry first keeps a rewritten file from being counted twice.
    forget(name);
    // A regular file's status, not a link's target's.
    auto status = folder.statusOf(name);
    if (!status || !S_ISREG(status->st_mode)) return;
    // A file takes whole blocks of disk, however short; a sparse one is still read at its length.
    auto diskSize =
        std::max(static_cast<uintmax_t>(status->st_blocks) * 512, static_cast<uintmax_t>(status->st_size));
    Age age{static_cast<int64_t>(status->st_mtim.tv_sec) * 1'000'000'000 + status->st_mtim.tv_nsec,
            learnt_++};
    kept_[name] = Kept{age, diskSize};
    byAge_.emplace(age, name);
    total_ += diskSize;
}

void ImageDiskCache::forget(const std::string& name) {
    auto found = kept_.find(name);
    if (found == kept_.end()) return;
    total_ -= found->second.diskSize;
    // The set is searched by the exact age and name, so the age must be read before `kept_` loses
    // the entry.
    byAge_.erase({found->second.age, name});
    kept_.erase(found);
}

void ImageDiskCache::evictOldest(const OpenFolder& folder) {
    while (total_ > sizeLimit_ && !byAge_.empty()) {
        // A copy, because forget() erases the set element that holds the name.
        std::string name = byAge_.begin()->second;
        folder.removeFile(name);
        // The entry goes whatever became of the file, so each pass shortens the index and the loop
        // ends.
        forget(name);
    }
}
