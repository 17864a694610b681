/*
 * Fits keys and data to fixed buffer sizes, passes them to the platform's ECB routines, and prints
 * bytes as hex. The encrypting overload that takes a length prepares a buffer and hands it to the
 * other overload.
 */
#include "Categories/Network/DataCipher.h"

#include <algorithm>
#include <cstdio>

#include "Platform/Crypto/Cipher.h"

namespace {

// Key text longer than `size` is cut, so the copy cannot overrun the buffer.
Bytes keyBuffer(std::string_view key, size_t size) {
    Bytes buffer(size, 0);
    std::copy_n(key.begin(), std::min(key.size(), size), buffer.begin());
    return buffer;
}

std::string hexByte(const char* format, uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, format, byte);
    return text;
}

}  // namespace

std::optional<Bytes> AES128EncryptWithKey(const Bytes& data, std::string_view key) {
    return aes256EcbEncrypt(data, keyBuffer(key, 32));
}

std::optional<Bytes> AES128EncryptWithKey(const Bytes& data, std::string_view key, size_t length) {
    Bytes buffer(length, 0);
    // With {5, 0, 7} and length 4 the copy takes {5, 0} and the buffer becomes {5, 0, 0, 0}; data
    // without a zero is copied up to `length`.
    auto end = std::find(data.begin(), data.end(), 0);
    if (end != data.end()) ++end;
    std::copy_n(data.begin(), std::min(static_cast<size_t>(end - data.begin()), length), buffer.begin());
    return AES128EncryptWithKey(buffer, key);
}

std::optional<Bytes> AES128DecryptWithKey(const Bytes& data, std::string_view key) {
    return aes128EcbDecrypt(data, keyBuffer(key, 16));
}

std::string hexDump(const Bytes& data) {
    std::string text;
    for (size_t i = 0; i < data.size(); ++i) {
        if (i > 0 && i % 16 == 0) text += '\n';
        text += hexByte("0x%02X, ", data[i]);
    }
    return text;
}

std::string hexToStr(const Bytes& data) {
    std::string text;
    for (uint8_t byte : data) text += hexByte("%02X", byte);
    return text;
}
