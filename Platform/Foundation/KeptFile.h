#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A downloaded file kept for later use (a document opened without network the next time), with
// the content type its reply gave, so that it is later shown as what it is and not as what its
// name suggests. The type is kept beside the file, in "<name>.type".

// What stands where a file is kept, once anything damaged there is out of the way.
enum class KeptFileState {
    // A regular file: the copy to use.
    Kept,
    // Nothing: the file may be written.
    Missing,
    // A folder, or what could not be looked at or moved aside: left alone, and nothing is kept there.
    Blocked,
};

// Looks at `file` and its type without following a link or opening either. A link, a FIFO or
// anything else that is no regular file or folder is damaged: it is moved aside as it is
// ("<name>.broken-<n>", the file with its type), never read, so that the file is made anew.
KeptFileState checkKeptFile(const std::filesystem::path& file);

// Writes the type, then the file, each whole and atomically, once checkKeptFile() finds the place
// free or a file there; false when nothing could be written.
[[nodiscard]] bool writeKeptFile(const std::filesystem::path& file, std::string_view contents,
                                 std::string_view contentType);

// The content type kept with `file` ("text/html; charset=GBK"); for a file kept without one, the
// type its extension names ("text/html" for ".html"), and "application/octet-stream" when the
// extension names none.
std::string keptFileContentType(const std::filesystem::path& file);
