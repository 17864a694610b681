#pragma once

#include <filesystem>
#include <string>

#include "Platform/Crypto/Bytes.h"
#include "Platform/Crypto/Digest.h"
#include "Platform/Foundation/FileLocations.h"

// Where the chat client keeps `userId`'s conversations under the present data root: named by the
// id's SHA-256 in hexadecimal, whatever the id's length.
inline std::filesystem::path conversationsFileOf(const std::string& userId) {
    std::string digest = hexadecimalText(sha256Digest(bytesFromString(userId)).value_or(Bytes{}));
    return FileLocations::libraryDirectory() / "Chat" / ("conversations-" + digest + ".json");
}
