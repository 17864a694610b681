#pragma once

#include <string>

#include "Platform/Crypto/Bytes.h"

// OpenSSL called directly, independent of the app's crypto layer, to check the app's bytes and
// signatures.
namespace reference {

std::string md5UpperHex(const std::string& text);
Bytes aes256EcbDecrypt(const Bytes& data, const Bytes& key);
Bytes aes128EcbEncrypt(const Bytes& data, const Bytes& key);

// A stored-password container built field by field from the given salts and vector.
Bytes container(const std::string& password, const std::string& text, const Bytes& encryptionSalt,
                const Bytes& hmacSalt, const Bytes& iv);

}  // namespace reference
