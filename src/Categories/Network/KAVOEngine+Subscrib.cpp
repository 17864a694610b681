/*
 * Sends the requests for subscription accounts, with fixed fields for whatever callers may not
 * choose, such as the page size or the user type. Each method passes only the open values, lined
 * up by position with the fields that are not fixed. Following and unfollowing share one field
 * list and one method, which picks the operation by a flag.
 */
#include <utility>
#include <vector>

#include "Categories/Network/KAVOEngine.h"
#include "Categories/Network/ServiceOperation.h"

// Subscription accounts (channels) on the course service: the files of every followed account,
// the followed accounts, the account search, following and unfollowing, and one account's files.

namespace {

// Keys are spelled per operation: fileType and OrderByDateDes here, but filetype and
// orderbydatedes in the class file lists. Do not carry spellings over from one list to another.
const auto subscribedFiles = ServiceOperation::course(
    subscribPath, "GetSubscriberFileListByUserId",
    {required("userid", "user_id != nil"), required("fileType", "fileType != nil"),
     required("isread", "isread != nil"), required("showall", "showall != nil"),
     required("filename", "filename != nil"), required("subject", "subject != nil"),
     required("OrderByDateDes", "orderByDateDes != nil"), required("pageindex", "pageindex != nil"),
     required("pagesize", "pagesize != nil")});
// Every followed account in one page.
const auto followedAccounts = ServiceOperation::loggedCourse(
    subscribPath, "GetSubscribtionListByUserId",
    {required("userid", "user_id != nil"), fixed("pageindex", "1"), fixed("pagesize", "1000")});
// fuzzy is the third value and the last open field; both paging fields are fixed behind it. The
// search text is optional, while the recommendation flag is not.
const auto accountSearch = ServiceOperation::course(
    subscribPath, "GetSubscribtionListByFuzzyQuery",
    {required("userid", "user_id != nil"), required("isrecommendedflag", "flag != nil"), optional("fuzzy"),
     fixed("pageindex", "1"), fixed("pagesize", "1000")});
// Shared by follow and unfollow, which differ only in the server method they name. It must be
// defined above both, since each is built from it at start-up.
const std::vector<FormField> attentionFields{required("userid", "user_id != nil"),
                                             required("subcribcode", "subcribcode != nil"),
                                             fixed("usertype", "1")};
const auto follow = ServiceOperation::course(subscribPath, "AddAttention", attentionFields);
const auto unfollow = ServiceOperation::course(subscribPath, "CancelAttention", attentionFields);
// The page size is fixed at 10, so callers choose only the page. If pages count from 1, as the
// fixed first page of the account lists suggests, page "3" covers files 21 to 30.
const auto accountFiles = ServiceOperation::course(
    subscribPath, "GetSubscriberFileListBySubscriberCode",
    {required("subScriberCode", "subScriberCode != nil"), required("pageindex", "pageindex != nil"),
     required("userid", "userId != nil"), fixed("pagesize", "10")});

}  // namespace

KAVOEngine::Task KAVOEngine::gainSubscriberFileListByUserId(
    const OptionalText& userId, const OptionalText& fileType, const OptionalText& isread,
    const OptionalText& showall, const OptionalText& filename, const OptionalText& subject,
    const OptionalText& orderByDateDes, const OptionalText& pageindex, const OptionalText& pagesize,
    ListSuccess success, Failure faulure) {
    return run(subscribedFiles,
               {userId, fileType, isread, showall, filename, subject, orderByDateDes, pageindex, pagesize},
               std::move(success), std::move(faulure));
}

// Offers no paging argument: the request always asks for page 1 with 1000 entries, so accounts
// beyond that cannot be fetched through this method.
KAVOEngine::Task KAVOEngine::gainSubscribtionListWithUserID(const OptionalText& userID, ListSuccess success,
                                                            Failure faulure) {
    return run(followedAccounts, {userID}, std::move(success), std::move(faulure));
}

KAVOEngine::Task KAVOEngine::gainSubscribtionListByFuzzyQueryWithUserID(const OptionalText& userID,
                                                                        const OptionalText& flag,
                                                                        const std::string& fuzzy,
                                                                        ItemSuccess success,
                                                                        Failure faulure) {
    return run(accountSearch, {userID, flag, fuzzy}, std::move(success), std::move(faulure));
}

// A flag of 0 follows the account and any other number unfollows it, negative ones included. Both
// operations have the same open fields, so one value list serves either choice.
KAVOEngine::Task KAVOEngine::attentionWithUserID(const OptionalText& userID, const OptionalText& subcribcode,
                                                 int flag, ItemSuccess success, Failure faulure) {
    return run(flag == 0 ? follow : unfollow, {userID, subcribcode}, std::move(success), std::move(faulure));
}

// userId comes before pageindex as a parameter but after it as a value. For account "A", user "U"
// and page "2" the list is A, 2, U; in parameter order the user id would go out as the page.
KAVOEngine::Task KAVOEngine::gainSubscriberFileListBySubscriberCode(const OptionalText& subScriberCode,
                                                                    const OptionalText& userId,
                                                                    const OptionalText& pageindex,
                                                                    ListSuccess success, Failure faulure) {
    return run(accountFiles, {subScriberCode, pageindex, userId}, std::move(success), std::move(faulure));
}
