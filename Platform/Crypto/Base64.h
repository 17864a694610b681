#pragma once

#include <optional>
#include <string>
#include <string_view>

// Base64 of the standard alphabet with padding, on one line (OpenSSL), for bytes that travel
// inside JSON text.

std::string base64Encode(std::string_view bytes);

// The bytes the text holds; none unless it is Base64 exactly as base64Encode() writes it (no
// line breaks, padded to a multiple of four characters).
std::optional<std::string> base64Decode(std::string_view text);
