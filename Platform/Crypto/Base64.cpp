/*
 * Turns bytes into Base64 text and back with OpenSSL's block functions, which work in groups of
 * three bytes and four characters. Each function sizes its buffer for whole groups and then cuts
 * it to the true length.
 */
#include "Platform/Crypto/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>

namespace {

bool isBase64Character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string base64Encode(std::string_view bytes) {
    // OpenSSL counts in int and the text is a third longer than the bytes. Input over the limit
    // gives an empty text, as empty input does.
    if (bytes.size() > static_cast<size_t>(INT_MAX) / 4 * 3) return {};
    // The extra byte takes the NUL that EVP_EncodeBlock appends: 4 bytes need 8 characters, so 9
    // are reserved.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(std::max(written, 0)));
    return text;
}

std::optional<std::string> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0 || text.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
    size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
    // EVP_DecodeBlock passes over spaces and takes "=" anywhere; ours have neither.
    if (!std::all_of(text.begin(), text.end() - static_cast<long>(padding), isBase64Character)) return std::nullopt;
    std::string bytes(text.size() / 4 * 3, '\0');
    int decoded = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (decoded < 0) return std::nullopt;
    // Padding is decoded as zero bytes and counted: "TQ==" gives 3, less 2 leaves the single byte
    // "M".
    bytes.resize(static_cast<size_t>(decoded) - padding);
    return bytes;
}
