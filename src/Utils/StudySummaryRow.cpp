/*
 * Finds a user's summary row or makes one with its default texts. The row belongs to the caller's
 * context, and saving it is left to the caller.
 */
#include "Utils/StudySummaryRow.h"

namespace StudySummaryRow {

HomePageRecord::Ptr findOrMake(Context& context, const std::string& userId) {
    // An existing row is returned untouched, so the defaults never overwrite its digests or
    // counts.
    if (auto summary = HomePageRecord::findFirstOf(userId, context)) return summary;
    auto summary = HomePageRecord::createEntity(context);
    summary->myId = userId;
    summary->systemMessage = kSystemDigest;
    summary->dataMessage = kDataDigest;
    summary->examMessage = kExamDigest;
    summary->videoMessage = kVideoDigest;
    summary->privateMessage = kPrivateDigest;
    summary->systemCount = summary->dataCount = summary->examCount = summary->videoCount =
        summary->privateCount = kNothingNew;
    return summary;
}

}  // namespace StudySummaryRow
