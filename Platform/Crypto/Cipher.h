#pragma once

#include <optional>

#include "Platform/Crypto/Bytes.h"

// AES on OpenSSL. A key or initialisation vector of the wrong size, data that a mode without
// padding cannot take (length not a multiple of 16), a wrong padding on decryption or any
// library failure gives none.

// ECB without padding, 32-byte key.
std::optional<Bytes> aes256EcbEncrypt(const Bytes& data, const Bytes& key);
// ECB without padding, 16-byte key.
std::optional<Bytes> aes128EcbDecrypt(const Bytes& data, const Bytes& key);
// CBC with PKCS#7 padding, 32-byte key, 16-byte initialisation vector.
std::optional<Bytes> aes256CbcEncrypt(const Bytes& data, const Bytes& key, const Bytes& iv);
std::optional<Bytes> aes256CbcDecrypt(const Bytes& data, const Bytes& key, const Bytes& iv);
