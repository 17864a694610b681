#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Crypto/Bytes.h"

// The byte-buffer helpers behind the login-field cipher: Base64, AES in ECB mode without
// padding (lengths must be multiples of 16, else none), and hex forms for diagnostics.

// Lenient decoding: every byte outside the Base64 alphabet ("=", line breaks) is skipped; a
// final group of one character adds nothing. Text with any non-ASCII character gives no bytes.
Bytes dataFromBase64String(std::string_view text);

// Standard alphabet with "=" fill; with lines, a CR LF follows every 64 characters unless the
// text ends there.
std::string base64EncodedString(const Bytes& data);
std::string base64EncodedStringWithSeparateLines(const Bytes& data, bool separateLines);

// AES-256 in ECB mode; the key text's UTF-8 bytes in a 32-byte zero-filled buffer.
std::optional<Bytes> AES128EncryptWithKey(const Bytes& data, std::string_view key);
// The same cipher over a zero-filled buffer of `length` bytes that receives `data` up to and
// including its first zero byte.
std::optional<Bytes> AES128EncryptWithKey(const Bytes& data, std::string_view key, size_t length);
// AES-128 in ECB mode; the key text's UTF-8 bytes in a 16-byte zero-filled buffer.
std::optional<Bytes> AES128DecryptWithKey(const Bytes& data, std::string_view key);

// "0x%02X, " per byte, a line feed before every sixteenth byte.
std::string hexDump(const Bytes& data);
// "%02X" per byte.
std::string hexToStr(const Bytes& data);
