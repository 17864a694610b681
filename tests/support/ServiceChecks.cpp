/*
 * Turns the optional fault text of the school's signature checks into test assertions: no text is
 * success, and a text becomes the failure message, so a failed expectation says what is wrong with
 * the request.
 */
#include "support/ServiceChecks.h"

namespace {

::testing::AssertionResult withoutFault(const std::optional<std::string>& fault) {
    if (fault) return ::testing::AssertionFailure() << *fault;
    return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult hasAccountSignature(const RecordedRequest& request,
                                               const std::vector<std::string>& signedValues) {
    return withoutFault(accountSignatureFault(request, signedValues));
}

::testing::AssertionResult hasCourseSignature(const RecordedRequest& request) {
    return withoutFault(courseSignatureFault(request));
}
