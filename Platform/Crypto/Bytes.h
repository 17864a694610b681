#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Raw bytes as the crypto routines and the byte-buffer helpers take and give them.
using Bytes = std::vector<uint8_t>;

inline Bytes bytesFromString(std::string_view text) {
    return Bytes(text.begin(), text.end());
}
inline std::string stringFromBytes(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}
