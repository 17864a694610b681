/*
 * Names the local copy of a study file, or gives none when the parts do not fit.
 */
#include "View-Models/BaseClass/StudyFileCopyPath.h"

#include <regex>

#include "Platform/Foundation/FileLocations.h"

std::optional<std::filesystem::path> studyFileCopyPath(std::optional<int64_t> id,
                                                       const std::string& extension) {
    static const std::regex kExtension("[A-Za-z0-9]{1,10}");
    // The whole extension must match, so "" and "a/b" give none; id 12 with "pdf" gives "12.pdf".
    if (!id || !std::regex_match(extension, kExtension)) return std::nullopt;
    return FileLocations::documentsDirectory() / (std::to_string(*id) + "." + extension);
}
