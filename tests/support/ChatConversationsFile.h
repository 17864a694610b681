#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "Platform/Crypto/Digest.h"
#include "Platform/Foundation/FileLocations.h"

// Where the chat client keeps `userId`'s conversations under the present data root: named by the
// id's SHA-256 in hexadecimal, whatever the id's length.
inline std::filesystem::path conversationsFileOf(const std::string& userId) {
    std::string name = "conversations-";
    for (uint8_t byte : sha256Digest(bytesFromString(userId)).value_or(Bytes{})) {
        name += "0123456789abcdef"[byte >> 4];
        name += "0123456789abcdef"[byte & 0xf];
    }
    return FileLocations::libraryDirectory() / "Chat" / (name + ".json");
}
