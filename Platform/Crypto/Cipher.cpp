/*
 * Runs AES in ECB or CBC mode through one shared routine. The four public functions only choose
 * the cipher, direction and padding; runCipher checks the sizes, drives OpenSSL's init, update and
 * final steps, and gives either the whole result or none.
 */
#include "Platform/Crypto/Cipher.h"

#include <openssl/evp.h>

#include <memory>

namespace {

constexpr size_t blockSize = 16;

// The values are those that EVP_CipherInit_ex2 expects for its direction.
enum class Direction { decrypt = 0, encrypt = 1 };

std::optional<Bytes> runCipher(const EVP_CIPHER* cipher, Direction direction, bool padding, const Bytes& data,
                         const Bytes& key, const Bytes* iv) {
    // OpenSSL is given bare pointers here and reads as many bytes as the cipher needs, so a short
    // key or vector would be read past its end.
    if (key.size() != static_cast<size_t>(EVP_CIPHER_get_key_length(cipher))) return std::nullopt;
    if (iv && iv->size() != static_cast<size_t>(EVP_CIPHER_get_iv_length(cipher))) return std::nullopt;
    if (!padding && data.size() % blockSize != 0) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    if (!context) return std::nullopt;
    if (EVP_CipherInit_ex2(context.get(), cipher, key.data(), iv ? iv->data() : nullptr,
                           static_cast<int>(direction), nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), padding ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Padding adds at most one block: 16 bytes encrypt to 32, which is exactly what is reserved.
    Bytes out(data.size() + blockSize);
    int written = 0;
    int last = 0;
    // The update may hold back the last block, so the final step writes behind what is already
    // there. When decrypting with padding, it is also the step that rejects wrong padding.
    if (EVP_CipherUpdate(context.get(), out.data(), &written, data.data(), static_cast<int>(data.size())) !=
            1 ||
        EVP_CipherFinal_ex(context.get(), out.data() + written, &last) != 1) {
        return std::nullopt;
    }
    out.resize(static_cast<size_t>(written + last));
    return out;
}

}  // namespace

std::optional<Bytes> aes256EcbEncrypt(const Bytes& data, const Bytes& key) {
    return runCipher(EVP_aes_256_ecb(), Direction::encrypt, false, data, key, nullptr);
}

std::optional<Bytes> aes128EcbDecrypt(const Bytes& data, const Bytes& key) {
    return runCipher(EVP_aes_128_ecb(), Direction::decrypt, false, data, key, nullptr);
}

std::optional<Bytes> aes256CbcEncrypt(const Bytes& data, const Bytes& key, const Bytes& iv) {
    return runCipher(EVP_aes_256_cbc(), Direction::encrypt, true, data, key, &iv);
}

std::optional<Bytes> aes256CbcDecrypt(const Bytes& data, const Bytes& key, const Bytes& iv) {
    return runCipher(EVP_aes_256_cbc(), Direction::decrypt, true, data, key, &iv);
}
