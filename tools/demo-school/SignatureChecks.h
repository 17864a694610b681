#pragma once

#include <optional>
#include <string>
#include <vector>

#include "demo-school/FakeSchoolServer.h"

// What the school's services check of a request, recomputed from the recorded fields with the
// keys of the loaded bundle. Each check answers what is wrong with the request, or nothing when
// the school would take it.

// "sign" is the upper-case MD5 of the lower-cased "method", "90116", "guid", `signedValues` and
// the account key; the guid is an upper-case UUID.
std::optional<std::string> accountSignatureFault(const RecordedRequest& request,
                                                 const std::vector<std::string>& signedValues);

// "sign" is the course signature of every other field, and no field is empty.
std::optional<std::string> courseSignatureFault(const RecordedRequest& request);

// The plain text of a login-field cipher value (Base64, lines allowed, of AES-256-ECB under the
// bundle's login-field key), zero fill removed; none when it does not decrypt.
std::optional<std::string> decryptLoginField(const std::string& cipherText);
