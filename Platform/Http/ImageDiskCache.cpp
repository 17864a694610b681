#include "Platform/Http/ImageDiskCache.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "Platform/Crypto/Digest.h"
#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/RegularFileRead.h"
#include "Platform/Graphics/ImageHeader.h"

ImageDiskCache::ImageDiskCache(std::filesystem::path folder, uintmax_t sizeLimit)
    : folder_(std::move(folder)), sizeLimit_(sizeLimit) {}

std::filesystem::path ImageDiskCache::fileFor(const std::string& url) const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string name;
    for (uint8_t byte : sha1Digest(bytesFromString(url)).value_or(Bytes{})) {
        name += kDigits[byte >> 4];
        name += kDigits[byte & 0xF];
    }
    return folder_ / name;
}

std::optional<std::string> ImageDiskCache::read(const std::string& url) const {
    return readRegularFile(fileFor(url), ImageHeader::maximumFileSize);
}

void ImageDiskCache::store(const std::string& url, std::string_view bytes) {
    if (bytes.size() > sizeLimit_) return;
    std::error_code error;
    if (!createPrivateDirectories(folder_, error) || !writeFileAtomically(fileFor(url), bytes)) return;
    evictOldest();
}

void ImageDiskCache::evictOldest() {
    struct Kept {
        std::filesystem::file_time_type written;
        uintmax_t size;
        std::filesystem::path path;
    };
    std::vector<Kept> files;
    uintmax_t total = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        std::error_code ignored;
        if (!entry.is_regular_file(ignored)) continue;
        Kept kept{entry.last_write_time(ignored), entry.file_size(ignored), entry.path()};
        if (ignored) continue;
        total += kept.size;
        files.push_back(std::move(kept));
    }
    std::sort(files.begin(), files.end(), [](const Kept& a, const Kept& b) { return a.written < b.written; });
    for (const auto& file : files) {
        if (total <= sizeLimit_) break;
        std::error_code ignored;
        if (std::filesystem::remove(file.path, ignored)) total -= file.size;
    }
}
