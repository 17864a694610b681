#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo-school/SignatureChecks.h"

// The school's signature checks as assertions, saying what is wrong when one fails.
//
//   EXPECT_TRUE(hasAccountSignature(request, {"Student01", "Pa55word"}));
//   EXPECT_EQ(decryptLoginField(*request.field("encodeUser")), "Student01");

::testing::AssertionResult hasAccountSignature(const RecordedRequest& request,
                                               const std::vector<std::string>& signedValues);
::testing::AssertionResult hasCourseSignature(const RecordedRequest& request);
