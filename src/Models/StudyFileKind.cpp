/*
 * Sorts a study file into the kind that decides how it opens.
 */
#include "Models/StudyFileKind.h"

StudyFileKind studyFileKindOf(const std::optional<int64_t>& fileType, const std::string& extension) {
    // The type outranks the extension: type 2 with "mp3" is a Video. An empty `fileType` equals
    // neither number.
    if (fileType == 3) return StudyFileKind::Test;
    if (fileType == 2) return StudyFileKind::Video;
    if (isAudioExtension(extension)) return StudyFileKind::Audio;
    return StudyFileKind::Document;
}

bool isAudioExtension(const std::string& extension) {
    return extension == "mp3" || extension == "wma";
}
