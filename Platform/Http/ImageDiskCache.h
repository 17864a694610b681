#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

class OpenFolder;

// The encoded pictures fetched from addresses, kept in one folder as files of the owner alone
// (0600), one per address, named by the address's SHA-1. The folder's regular files take at most
// `sizeLimit` bytes of disk: each store removes the oldest files until they fit. The folder is
// listed once, at the first store, and an index kept from then on; links and other entries that
// are no regular file are neither read through nor counted. Use from one thread at a time.
class ImageDiskCache {
public:
    ImageDiskCache(std::filesystem::path folder, uintmax_t sizeLimit);

    // The bytes kept for `url`; none when there are none or they cannot be read.
    std::optional<std::string> read(const std::string& url) const;
    // Keeps `bytes` for `url`; a failed write leaves the cache as it was.
    void store(const std::string& url, std::string_view bytes);

    const std::filesystem::path& folder() const { return folder_; }

private:
    // Oldest first: by the time a file was written, then by when the index learnt of it, since
    // files written in one tick of the file system's clock share their time.
    using Age = std::pair<int64_t, uint64_t>;
    struct Kept {
        Age age;
        uintmax_t diskSize;
    };

    std::filesystem::path fileFor(const std::string& url) const;
    // Each works in the folder opened for the store, never through a link swapped in since.
    void buildIndex(const OpenFolder& folder);
    void remember(const OpenFolder& folder, const std::string& name);
    void forget(const std::string& name);
    void evictOldest(const OpenFolder& folder);

    std::filesystem::path folder_;
    uintmax_t sizeLimit_;
    bool indexed_ = false;
    uint64_t learnt_ = 0;
    uintmax_t total_ = 0;
    std::map<std::string, Kept> kept_;
    std::set<std::pair<Age, std::string>> byAge_;
};
