/*
 * Computes digests and HMAC-SHA256 with OpenSSL and compares the results. The three digest
 * functions share one helper and differ only in the algorithm they pass, while the HMAC goes
 * through the library's EVP_MAC interface.
 */
#include "Platform/Crypto/Digest.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <memory>

namespace {

std::optional<Bytes> digest(const EVP_MD* type, const Bytes& data) {
    // Reserves room for the largest digest, then cuts it to the length reported: 16 bytes for MD5,
    // 32 for SHA-256.
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned length = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &length, type, nullptr) != 1) return std::nullopt;
    out.resize(length);
    return out;
}

}  // namespace

std::optional<Bytes> md5Digest(const Bytes& data) {
    return digest(EVP_md5(), data);
}

std::optional<Bytes> sha1Digest(const Bytes& data) {
    return digest(EVP_sha1(), data);
}

std::optional<Bytes> sha256Digest(const Bytes& data) {
    return digest(EVP_sha256(), data);
}

std::optional<Bytes> hmacSha256(const Bytes& key, const Bytes& data) {
    std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)> mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr),
                                                          EVP_MAC_free);
    if (!mac) return std::nullopt;
    std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> context(EVP_MAC_CTX_new(mac.get()),
                                                                      EVP_MAC_CTX_free);
    if (!context) return std::nullopt;
    char digestName[] = "SHA256";
    // The parameter keeps a pointer to the name, so the array must live until the init call. A
    // size of 0 lets OpenSSL measure the text itself.
    OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
                           OSSL_PARAM_construct_end()};
    static const uint8_t noKey = 0;
    Bytes out(EVP_MAX_MD_SIZE);
    size_t length = 0;
    // An empty vector may have a null data pointer, which EVP_MAC_init takes as no key given; a
    // valid address with size 0 means an empty key.
    if (EVP_MAC_init(context.get(), key.empty() ? &noKey : key.data(), key.size(), params) != 1 ||
        EVP_MAC_update(context.get(), data.data(), data.size()) != 1 ||
        EVP_MAC_final(context.get(), out.data(), &length, out.size()) != 1) {
        return std::nullopt;
    }
    out.resize(length);
    return out;
}

bool constantTimeEquals(const Bytes& a, const Bytes& b) {
    // The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both
    // sides.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}
