#pragma once

#include <optional>

#include "Platform/Crypto/Bytes.h"

// Message digests and HMAC on OpenSSL. Each gives none only when the library cannot compute it.

std::optional<Bytes> md5Digest(const Bytes& data);
std::optional<Bytes> sha1Digest(const Bytes& data);
std::optional<Bytes> sha256Digest(const Bytes& data);
std::optional<Bytes> hmacSha256(const Bytes& key, const Bytes& data);

// Compares in time independent of where the bytes differ, so a MAC check leaks nothing.
bool constantTimeEquals(const Bytes& a, const Bytes& b);
