#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The encoded pictures fetched from addresses, kept in one folder as files of the owner alone
// (0600), one per address, named by the address's SHA-1. The folder holds at most `sizeLimit`
// bytes: each store removes the oldest files until it fits. Use from one thread at a time.
class ImageDiskCache {
public:
    ImageDiskCache(std::filesystem::path folder, uintmax_t sizeLimit);

    // The bytes kept for `url`; none when there are none or they cannot be read.
    std::optional<std::string> read(const std::string& url) const;
    // Keeps `bytes` for `url`; a failed write leaves the cache as it was.
    void store(const std::string& url, std::string_view bytes);

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path fileFor(const std::string& url) const;
    void evictOldest();

    std::filesystem::path folder_;
    uintmax_t sizeLimit_;
};
