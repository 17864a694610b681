#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// Where a study file's copy lives: "<id>.<extension>" in the documents folder. None unless the
// id is known and the extension is 1 to 10 letters or digits, so a server's value never names a
// file outside the folder.
std::optional<std::filesystem::path> studyFileCopyPath(std::optional<int64_t> id,
                                                       const std::string& extension);
