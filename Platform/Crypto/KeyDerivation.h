#pragma once

#include <cstddef>
#include <optional>

#include "Platform/Crypto/Bytes.h"

// PBKDF2 with HMAC-SHA1: `length` bytes of key from a password and a salt; none when the
// library refuses the arguments (no iterations, no length).
std::optional<Bytes> pbkdf2HmacSha1(const Bytes& password, const Bytes& salt, unsigned iterations,
                                    size_t length);
