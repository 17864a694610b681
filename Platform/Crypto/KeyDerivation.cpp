#include "Platform/Crypto/KeyDerivation.h"

#include <openssl/core_names.h>
#include <openssl/kdf.h>
#include <openssl/params.h>

#include <memory>

namespace {

// OpenSSL reads parameters through non-const pointers without writing them; an empty buffer
// still needs a valid address.
void* octets(const Bytes& bytes) {
    static uint8_t none = 0;
    return bytes.empty() ? &none : const_cast<uint8_t*>(bytes.data());
}

}  // namespace

std::optional<Bytes> pbkdf2HmacSha1(const Bytes& password, const Bytes& salt, unsigned iterations,
                                    size_t length) {
    if (iterations == 0 || length == 0) return std::nullopt;
    std::unique_ptr<EVP_KDF, decltype(&EVP_KDF_free)> kdf(EVP_KDF_fetch(nullptr, "PBKDF2", nullptr),
                                                          EVP_KDF_free);
    if (!kdf) return std::nullopt;
    std::unique_ptr<EVP_KDF_CTX, decltype(&EVP_KDF_CTX_free)> context(EVP_KDF_CTX_new(kdf.get()),
                                                                      EVP_KDF_CTX_free);
    if (!context) return std::nullopt;
    char digestName[] = "SHA1";
    // Short salts are what stored containers carry, so the lower-bound checks of SP 800-132 stay off.
    int pkcs5 = 1;
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PASSWORD, octets(password), password.size()),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, octets(salt), salt.size()),
        OSSL_PARAM_construct_uint(OSSL_KDF_PARAM_ITER, &iterations),
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digestName, 0),
        OSSL_PARAM_construct_int(OSSL_KDF_PARAM_PKCS5, &pkcs5),
        OSSL_PARAM_construct_end()};
    Bytes out(length);
    if (EVP_KDF_derive(context.get(), out.data(), out.size(), params) != 1) return std::nullopt;
    return out;
}
