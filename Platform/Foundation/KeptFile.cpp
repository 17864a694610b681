/*
 * Keeps a file and its content type as two files side by side, and decides whether what stands
 * there can be used. writeKeptFile() first has checkKeptFile() clear the place, then writes the
 * type and the contents. keptFileContentType() prefers the type file and falls back on the file's
 * extension. Nothing is held in memory between calls: the state is what the disk shows.
 */
#include "Platform/Foundation/KeptFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>
#include <utility>

#include "Platform/Foundation/DataFile.h"
#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/RegularFileRead.h"

namespace {

// Longer than any media type; a larger file beside a kept one is not its type.
constexpr size_t kMaximumKeptTypeSize = 256;

// Extensions are listed in lower case with their dot, because they are compared exactly with what
// lowerCasedExtension() returns.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kTypesOfExtensions = {{
    {".html", "text/html"},
    {".htm", "text/html"},
    {".xhtml", "application/xhtml+xml"},
    {".txt", "text/plain"},
    {".pdf", "application/pdf"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".png", "image/png"},
    {".gif", "image/gif"},
}};

// An array because moveFileAside() is given it as the list of companions; typeFileOf() uses the
// same entry, so both name the same file.
constexpr std::string_view kTypeSuffix[] = {".type"};

std::filesystem::path typeFileOf(const std::filesystem::path& file) {
    std::filesystem::path type = file;
    type += kTypeSuffix[0];
    return type;
}

// Neither followed nor opened: a FIFO would wait for a writer.
std::filesystem::file_type typeOfEntry(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type();
}

bool isDamaged(std::filesystem::file_type type) {
    using enum std::filesystem::file_type;
    // none is what symlink_status reports when it fails, so an entry that could not be examined is
    // not taken for damaged.
    return type != regular && type != directory && type != not_found && type != none;
}

std::string lowerCasedExtension(const std::filesystem::path& file) {
    std::string text = file.extension().string();
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// What a reply's Content-Type holds: printable ASCII with a type and a subtype.
bool isContentType(std::string_view type) {
    // "text/html; charset=GBK" passes; an empty text, "html" or a type followed by a line break
    // does not.
    return type.find('/') != std::string_view::npos &&
           std::all_of(type.begin(), type.end(), [](unsigned char c) { return c >= 0x20 && c < 0x7F; });
}

}  // namespace

KeptFileState checkKeptFile(const std::filesystem::path& file) {
    // The type file is judged by itself, so a bad one is moved away without giving up a good file
    // beside it.
    if (isDamaged(typeOfEntry(typeFileOf(file)))) moveFileAside(typeFileOf(file));
    switch (openDataFileForReading(file, maximumKeptFileSize).state()) {
        case DataFileState::Read:
            return KeptFileState::Kept;
        case DataFileState::Missing:
            return KeptFileState::Missing;
        case DataFileState::CannotRead:
            return KeptFileState::Blocked;
        case DataFileState::Damaged:
            break;
    }
    // The type moves along with the file, so it cannot be paired with a newly fetched one. An
    // empty result means the move failed.
    return moveFileAside(file, {.companions = kTypeSuffix}).empty() ? KeptFileState::Blocked
                                                                    : KeptFileState::Missing;
}

bool writeKeptFile(const std::filesystem::path& file, std::string_view contents,
                   std::string_view contentType) {
    // The order matters: oversized contents touch nothing on disk, and the type is in place before
    // the file it describes.
    return contents.size() <= maximumKeptFileSize && checkKeptFile(file) != KeptFileState::Blocked &&
           writeFileAtomically(typeFileOf(file), contentType) && writeFileAtomically(file, contents);
}

std::string keptFileContentType(const std::filesystem::path& file) {
    if (auto kept = readRegularFile(typeFileOf(file), kMaximumKeptTypeSize); kept && isContentType(*kept))
        return *kept;
    std::string extension = lowerCasedExtension(file);
    for (const auto& [named, type] : kTypesOfExtensions) {
        if (extension == named) return std::string(type);
    }
    return "application/octet-stream";
}
