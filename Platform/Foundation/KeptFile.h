#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A downloaded file kept for later use (a document opened without network the next time), with
// the content type its reply gave, so that it is later shown as what it is and not as what its
// name suggests. The type is kept beside the file, in "<name>.type".

// Writes the type, then the file, each whole and atomically; false when either could not be
// written.
[[nodiscard]] bool writeKeptFile(const std::filesystem::path& file, std::string_view contents,
                                 std::string_view contentType);

// The content type kept with `file` ("text/html; charset=GBK"); for a file kept without one, the
// type its extension names ("text/html" for ".html"), and "application/octet-stream" when the
// extension names none.
std::string keptFileContentType(const std::filesystem::path& file);
