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
// Two lower-case hexadecimal digits a byte, as digests are named.
inline std::string hexadecimalText(const Bytes& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}
