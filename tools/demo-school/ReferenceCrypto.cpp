/*
 * Computes digests, AES blocks and an authenticated container straight from OpenSSL. The AES
 * functions and container() share cipher(), which runs one whole encryption or decryption, and
 * container() takes both of its keys from pbkdf2(). A failing cipher or key derivation call
 * surfaces as std::runtime_error through require().
 */
#include "demo-school/ReferenceCrypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace reference {
namespace {

// The reference's own calls never fail on the inputs it is given; one that does is a broken set-up.
void require(int result, const char* call) {
    if (result != 1) throw std::runtime_error(std::string(call) + " failed");
}

// With padding off, the data must be a multiple of 16 bytes, or the final call fails and this
// throws. The key must have the length the cipher type expects, as OpenSSL gets only a pointer to
// it.
Bytes cipher(const EVP_CIPHER* type, int encrypt, bool padding, const Bytes& data, const Bytes& key,
             const Bytes& iv = {}) {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    // Padding adds up to one block: 16 bytes of text encrypt to 32, while 20 bytes also give 32
    // out of a buffer of 36. The resize below cuts off the unused rest.
    Bytes out(data.size() + 16);
    int written = 0, last = 0;
    require(EVP_CipherInit_ex(context.get(), type, nullptr, key.data(), iv.empty() ? nullptr : iv.data(),
                              encrypt),
            "EVP_CipherInit_ex");
    EVP_CIPHER_CTX_set_padding(context.get(), padding);
    require(EVP_CipherUpdate(context.get(), out.data(), &written, data.data(), static_cast<int>(data.size())),
            "EVP_CipherUpdate");
    require(EVP_CipherFinal_ex(context.get(), out.data() + written, &last), "EVP_CipherFinal_ex");
    out.resize(static_cast<size_t>(written + last));
    return out;
}

Bytes pbkdf2(const std::string& password, const Bytes& salt) {
    Bytes key(32);
    require(PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt.data(),
                                   static_cast<int>(salt.size()), 10000, static_cast<int>(key.size()),
                                   key.data()),
            "PKCS5_PBKDF2_HMAC_SHA1");
    return key;
}

}  // namespace

std::string md5UpperHex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    // Two hex digits and the terminating zero; %02X keeps a leading zero, so the byte 10 gives
    // "0A".
    char pair[3];
    for (unsigned i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02X", digest[i]);
        hex += pair;
    }
    return hex;
}

// No padding is taken off, so the result is as long as the input and any padding bytes are still
// in it.
Bytes aes256EcbDecrypt(const Bytes& data, const Bytes& key) {
    return cipher(EVP_aes_256_ecb(), 0, false, data, key);
}

Bytes aes128EcbEncrypt(const Bytes& data, const Bytes& key) {
    return cipher(EVP_aes_128_ecb(), 1, false, data, key);
}

Bytes container(const std::string& password, const std::string& text, const Bytes& encryptionSalt,
                const Bytes& hmacSalt, const Bytes& iv) {
    Bytes out{3, 1};
    out.insert(out.end(), encryptionSalt.begin(), encryptionSalt.end());
    out.insert(out.end(), hmacSalt.begin(), hmacSalt.end());
    out.insert(out.end(), iv.begin(), iv.end());
    Bytes encrypted =
        cipher(EVP_aes_256_cbc(), 1, true, bytesFromString(text), pbkdf2(password, encryptionSalt), iv);
    out.insert(out.end(), encrypted.begin(), encrypted.end());
    Bytes hmacKey = pbkdf2(password, hmacSalt);
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    // The HMAC covers all that is in the container so far, the two leading bytes included, so it
    // has to be computed last and appended after. With 8-byte salts, a 16-byte vector and 5 bytes
    // of text the whole is 2 + 8 + 8 + 16 + 16 + 32 = 82 bytes.
    HMAC(EVP_sha256(), hmacKey.data(), static_cast<int>(hmacKey.size()), out.data(), out.size(), mac,
         &length);
    out.insert(out.end(), mac, mac + length);
    return out;
}

}  // namespace reference
