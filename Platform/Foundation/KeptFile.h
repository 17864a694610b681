#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// A downloaded file kept for later use (a document opened without network the next time), with
// the content type its reply gave, so that it is later shown as what it is and not as what its
// name suggests. The type is kept beside the file, in "<name>.type".

// As large as the largest reply the app takes (maximumReplyBodySize): a larger file was not kept by
// the app, and is not read.
inline constexpr size_t maximumKeptFileSize = 32 * 1024 * 1024;

// What stands where a file is kept, once anything damaged there is out of the way.
enum class KeptFileState {
    // A regular file: the copy to use.
    Kept,
    // Nothing: the file may be written.
    Missing,
    // A folder, or what could not be opened or moved aside: left alone, and nothing is kept there.
    Blocked,
};

// Opens `file` for reading as it is read when shown (FileReading.h), and looks at its type, without
// following a link or waiting for a FIFO. A link, a FIFO, anything else that is no regular file or
// folder, and a file past `maximumKeptFileSize` is damaged: it is moved aside as it is
// ("<name>.broken-<n>", the file with its type), never read, so that the file is fetched and made
// anew. A file that cannot be opened now is Blocked.
KeptFileState checkKeptFile(const std::filesystem::path& file);

// Writes the type, then the file, each whole and atomically, once checkKeptFile() finds the place
// free or a file there; false when nothing could be written, or `contents` is past
// `maximumKeptFileSize`.
[[nodiscard]] bool writeKeptFile(const std::filesystem::path& file, std::string_view contents,
                                 std::string_view contentType);

// The content type kept with `file` ("text/html; charset=GBK"); for a file kept without one, the
// type its extension names ("text/html" for ".html"), and "application/octet-stream" when the
// extension names none.
std::string keptFileContentType(const std::filesystem::path& file);
