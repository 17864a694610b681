#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "Platform/Crypto/Bytes.h"

// Cryptographically strong randomness from OpenSSL; none when the generator fails.

std::optional<Bytes> randomBytes(size_t count);

// A new version-4 UUID in canonical text form: 36 characters, upper-case hexadecimal digits
// in groups of 8, 4, 4, 4 and 12 joined by hyphens.
std::optional<std::string> randomUUIDString();
