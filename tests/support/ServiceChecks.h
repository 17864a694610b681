#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/FakeSchoolServer.h"

// What the school's services check of a request, recomputed from the recorded fields with the
// keys of the loaded bundle. Usable in assertions and in FakeSchoolServer responders.
//
//   EXPECT_TRUE(hasAccountSignature(request, {"Student01", "Pa55word"}));
//   EXPECT_EQ(decryptLoginField(*request.field("encodeUser")), "Student01");

// "sign" is the upper-case MD5 of the lower-cased "method", "90116", "guid", `signedValues` and
// the account key; the guid is an upper-case UUID.
::testing::AssertionResult hasAccountSignature(const RecordedRequest& request,
                                               const std::vector<std::string>& signedValues);

// "sign" is the course signature of every other field, and no field is empty.
::testing::AssertionResult hasCourseSignature(const RecordedRequest& request);

// The plain text of a login-field cipher value (Base64, lines allowed, of AES-256-ECB under the
// bundle's login-field key), zero fill removed; none when it does not decrypt.
std::optional<std::string> decryptLoginField(const std::string& cipherText);
