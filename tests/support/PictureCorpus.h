#pragma once

#include <filesystem>
#include <string>

#include "support/ReadFile.h"

// The bytes of a file of the image header fuzz corpus: pictures, damaged ones and ones whose
// header claims more than may be decoded.
inline std::string pictureCorpusFile(const std::string& name) {
    return readFile(std::filesystem::path(KAVO_SOURCE_DIR "/fuzz/image-header-corpus") / name).value_or("");
}
