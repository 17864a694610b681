#include <utility>

#include "Categories/Network/KAVOEngine.h"

// Subscription accounts (channels) on the course service: the files of every followed account,
// the followed accounts, the account search, following and unfollowing, and one account's files.

namespace {

constexpr char subscribPath[] = "/Subscrib";

}  // namespace

KAVOEngine::Task KAVOEngine::gainSubscriberFileListByUserId(
    const OptionalText& userId, const OptionalText& fileType, const OptionalText& isread,
    const OptionalText& showall, const OptionalText& filename, const OptionalText& subject,
    const OptionalText& orderByDateDes, const OptionalText& pageindex, const OptionalText& pagesize,
    ListSuccess success, Failure faulure) {
    if (!requireArguments({{"user_id != nil", userId},
                           {"fileType != nil", fileType},
                           {"isread != nil", isread},
                           {"showall != nil", showall},
                           {"filename != nil", filename},
                           {"subject != nil", subject},
                           {"orderByDateDes != nil", orderByDateDes},
                           {"pageindex != nil", pageindex},
                           {"pagesize != nil", pagesize}},
                          faulure)) {
        return nullptr;
    }
    Fields fields{{"userid", *userId},
                  {"fileType", *fileType},
                  {"isread", *isread},
                  {"showall", *showall},
                  {"filename", *filename},
                  {"subject", *subject},
                  {"OrderByDateDes", *orderByDateDes},
                  {"pageindex", *pageindex},
                  {"pagesize", *pagesize}};
    return postCourse(subscribPath, "GetSubscriberFileListByUserId", std::move(fields),
                      listReply(courseEnvelope, std::move(success)), std::move(faulure));
}

KAVOEngine::Task KAVOEngine::gainSubscribtionListWithUserID(const OptionalText& userID, ListSuccess success,
                                                            Failure faulure) {
    if (!requireArguments({{"user_id != nil", userID}}, faulure)) return nullptr;
    // Every followed account in one page.
    Fields fields{{"userid", *userID}, {"pageindex", "1"}, {"pagesize", "1000"}};
    return postCourseLogged(subscribPath, "GetSubscribtionListByUserId", std::move(fields),
                            listReply(courseEnvelope, std::move(success)), std::move(faulure));
}

KAVOEngine::Task KAVOEngine::gainSubscribtionListByFuzzyQueryWithUserID(const OptionalText& userID,
                                                                        const OptionalText& flag,
                                                                        const std::string& fuzzy,
                                                                        ItemSuccess success,
                                                                        Failure faulure) {
    if (!requireArguments({{"user_id != nil", userID}, {"flag != nil", flag}}, faulure)) return nullptr;
    Fields fields{{"userid", *userID},
                  {"isrecommendedflag", *flag},
                  {"pageindex", "1"},
                  {"pagesize", "1000"},
                  {"fuzzy", fuzzy}};
    return postCourse(subscribPath, "GetSubscribtionListByFuzzyQuery", std::move(fields),
                      itemReply(courseEnvelope, std::move(success)), std::move(faulure));
}

KAVOEngine::Task KAVOEngine::attentionWithUserID(const OptionalText& userID, const OptionalText& subcribcode,
                                                 int flag, ItemSuccess success, Failure faulure) {
    if (!requireArguments({{"user_id != nil", userID}, {"subcribcode != nil", subcribcode}}, faulure))
        return nullptr;
    Fields fields{{"userid", *userID}, {"usertype", "1"}, {"subcribcode", *subcribcode}};
    return postCourse(subscribPath, flag == 0 ? "AddAttention" : "CancelAttention", std::move(fields),
                      itemReply(courseEnvelope, std::move(success)), std::move(faulure));
}

KAVOEngine::Task KAVOEngine::gainSubscriberFileListBySubscriberCode(const OptionalText& subScriberCode,
                                                                    const OptionalText& userId,
                                                                    const OptionalText& pageindex,
                                                                    ListSuccess success, Failure faulure) {
    if (!requireArguments({{"subScriberCode != nil", subScriberCode},
                           {"pageindex != nil", pageindex},
                           {"userId != nil", userId}},
                          faulure)) {
        return nullptr;
    }
    Fields fields{{"userid", *userId},
                  {"pageindex", *pageindex},
                  {"pagesize", "10"},
                  {"subScriberCode", *subScriberCode}};
    return postCourse(subscribPath, "GetSubscriberFileListBySubscriberCode", std::move(fields),
                      listReply(courseEnvelope, std::move(success)), std::move(faulure));
}
