/*
 * Draws random bytes from OpenSSL and builds UUID texts from 16 of them.
 */
#include "Platform/Crypto/Random.h"

#include <openssl/rand.h>

#include <climits>

std::optional<Bytes> randomBytes(size_t count) {
    // RAND_bytes takes its count as an int.
    if (count > INT_MAX) return std::nullopt;
    Bytes out(count);
    if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1) return std::nullopt;
    return out;
}

std::optional<std::string> randomUUIDString() {
    auto bytes = randomBytes(16);
    if (!bytes) return std::nullopt;
    auto& b = *bytes;
    // The upper bits are fixed to mark version 4 and the standard variant: 0xAB becomes 0x4B here,
    // and 0xFF becomes 0xBF below.
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < b.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += digits[b[i] >> 4];
        text += digits[b[i] & 0x0F];
    }
    return text;
}
