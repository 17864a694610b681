/*
 * Seals a text under the container password and opens it again. AES256Encrypt draws fresh salts
 * and an initialisation vector, derives two keys, encrypts, and appends an HMAC over all it has
 * written. AES256Decrypt goes the other way but checks shape and HMAC before it decrypts. Both
 * rely on the same offsets, so a change to the layout in one must be made in the other. Every
 * failure on the way gives none.
 */
#include "Categories/Network/DataCipher.h"
#include "Categories/Network/Sign.h"
#include "Platform/Crypto/Cipher.h"
#include "Platform/Crypto/Digest.h"
#include "Platform/Crypto/KeyDerivation.h"
#include "Platform/Crypto/Random.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/IcuSupport.h"

// The stored-password container: version, options, encryption-key salt, HMAC-key salt,
// initialisation vector, AES-256-CBC cipher text, then HMAC-SHA256 over everything before it.
// Both keys come from the container password by PBKDF2; stored data depends on every size here.

namespace {

constexpr uint8_t version = 3;
constexpr uint8_t passwordOption = 1;
constexpr size_t saltSize = 8;
constexpr size_t ivSize = 16;
// 2 + 8 + 8 + 16 = 34 bytes, so the cipher text starts at offset 34.
constexpr size_t headerSize = 2 + saltSize + saltSize + ivSize;
constexpr size_t hmacSize = 32;
constexpr size_t blockSize = 16;
constexpr size_t keySize = 32;
constexpr unsigned iterations = 10000;

// One password yields two different keys because each has its own salt. Without a password in the
// bundle there is no key, and neither direction works.
std::optional<Bytes> containerKey(const Bytes& salt) {
    auto password = Bundle::main().stringForInfoDictionaryKey("KAVOSigningKeys.containerPassword");
    if (password.empty()) return std::nullopt;
    return pbkdf2HmacSha1(bytesFromString(password), salt, iterations, keySize);
}

}  // namespace

std::optional<std::string> Sign::AES256Encrypt(const std::string& text) {
    // New on each call, so sealing the same text twice gives different containers.
    auto encryptionSalt = randomBytes(saltSize);
    auto hmacSalt = randomBytes(saltSize);
    auto iv = randomBytes(ivSize);
    if (!encryptionSalt || !hmacSalt || !iv) return std::nullopt;
    auto encryptionKey = containerKey(*encryptionSalt);
    auto hmacKey = containerKey(*hmacSalt);
    if (!encryptionKey || !hmacKey) return std::nullopt;
    auto cipher = aes256CbcEncrypt(bytesFromString(text), *encryptionKey, *iv);
    if (!cipher) return std::nullopt;

    // Reserved up front: growing a two-byte vector trips a false array-bounds warning in GCC 12 at -O3.
    Bytes container;
    container.reserve(headerSize + cipher->size() + hmacSize);
    container.push_back(version);
    container.push_back(passwordOption);
    container.insert(container.end(), encryptionSalt->begin(), encryptionSalt->end());
    container.insert(container.end(), hmacSalt->begin(), hmacSalt->end());
    container.insert(container.end(), iv->begin(), iv->end());
    container.insert(container.end(), cipher->begin(), cipher->end());
    // Taken before it is appended, so it covers the version byte up to the end of the cipher text;
    // decryption recomputes it over that same range.
    auto hmac = hmacSha256(*hmacKey, container);
    if (!hmac) return std::nullopt;
    container.insert(container.end(), hmac->begin(), hmac->end());
    return base64EncodedStringWithSeparateLines(container, false);
}

std::optional<std::string> Sign::AES256Decrypt(const std::string& base64) {
    Bytes container = dataFromBase64String(base64);
    // At least 34 + 16 + 32 = 82 bytes; this also keeps the unsigned subtraction below from
    // wrapping around.
    if (container.size() < headerSize + blockSize + hmacSize) return std::nullopt;
    size_t cipherSize = container.size() - headerSize - hmacSize;
    // A container of 100 bytes leaves 34 for the cipher text, which is not a multiple of 16, and
    // is refused.
    if (cipherSize % blockSize != 0 || container[0] != version || container[1] != passwordOption) {
        return std::nullopt;
    }
    auto at = [&](size_t offset, size_t size) {
        return Bytes(container.begin() + static_cast<ptrdiff_t>(offset),
                     container.begin() + static_cast<ptrdiff_t>(offset + size));
    };
    // The HMAC salt is the second one, at offset 10; the encryption salt is at 2 and the
    // initialisation vector at 18.
    auto hmacKey = containerKey(at(2 + saltSize, saltSize));
    if (!hmacKey) return std::nullopt;
    auto hmac = hmacSha256(*hmacKey, at(0, headerSize + cipherSize));
    // Altered bytes or another password end here, before anything is decrypted. The comparison's
    // duration does not tell how many bytes matched.
    if (!hmac || !constantTimeEquals(*hmac, at(headerSize + cipherSize, hmacSize))) return std::nullopt;
    auto encryptionKey = containerKey(at(2, saltSize));
    if (!encryptionKey) return std::nullopt;
    auto plain = aes256CbcDecrypt(at(headerSize, cipherSize), *encryptionKey, at(2 + 2 * saltSize, ivSize));
    if (!plain || !isUtf8(std::string_view(reinterpret_cast<const char*>(plain->data()), plain->size())))
        return std::nullopt;
    return stringFromBytes(*plain);
}
