#include <utility>

#include "Categories/Network/AvatarUploadForm.h"
#include "Categories/Network/KAVOEngine.h"
#include "Categories/Network/SessionGate.h"
#include "Categories/Network/Sign.h"
#include "Categories/URLText.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Http/FormEncoding.h"
#include "Platform/Http/WebAddress.h"

// The avatar service: a new portrait picture, and the portrait URL of any user id. The upload
// and one portrait read block their caller; the service answers the portrait URL as plain text.

namespace {

constexpr char uploadPath[] = "/API_NrvApp/uploadAvatar";
constexpr char connectionFailedMessage[] = "网络连接失败";
constexpr char portraitFoundMessage[] = "请求成功";

// The form upload's reply spells its code "Status" but its message "message", and its payload is
// never read.
constexpr ReplyEnvelope avatarFormEnvelope{"Status", "message", nullptr, nullptr};

// The user id goes into a query, so it is percent-encoded: an id holding "&" or "#" would
// otherwise ask for another user's portrait or none.
std::string portraitURL(const std::string& personalURL, const std::string& userId) {
    return personalURL + "/API_User/avatar?userId=" + percentEncode(userId) + "&size=middle";
}

// The portrait read takes its reply as raw text of any type, so it has a client of its own with
// the default settings rather than the engine's JSON one. It lives as long as the process, so no
// reply is cut off by its client going away.
HttpSessionManager& portraitClient() {
    static HttpSessionManager client;
    return client;
}

}  // namespace

Value KAVOEngine::uploadImage(const std::string& userId, const std::string& pngData) {
    auto form = avatarUploadForm(Sign::createUploadHeaderImageDictionary({{"userId", userId}}), pngData);
    auto response = synchronousPOST(serviceURL("personal") + uploadPath, form.body(), form.contentType(),
                                    synchronousTimeout);
    if (response.error) return Value::Dictionary{{"message", connectionFailedMessage}, {"status", 0}};
    Value reply = parseJson(response.body).value_or(Value());
    // A failing status is a failure whatever its body says; a refusal keeps the server's words.
    if (response.status < 200 || response.status > 299) {
        if (reply["status"].isNumber() && integerOf(reply["status"]) != 1 && reply["message"].isString())
            return reply;
        return Value::Dictionary{
            {"message", HttpError::withCode(HttpErrorCode::BadStatus, std::to_string(response.status)).description},
            {"status", 0}};
    }
    // The address becomes the stored portrait and is fetched on every screen that shows it.
    if (integerOf(reply["status"]) == 1 && !isWebAddress(reply["message"].string())) return Value();
    return reply;
}

KAVOEngine::Task KAVOEngine::uploadHeaderImage(const std::string& userId, const std::string& file,
                                               ItemSuccess success, Failure failure) {
    Fields fields = Sign::createUploadHeaderImageDictionary({{"userId", userId}, {"file1", file}});
    return postForm(serviceURL("personal") + uploadPath, fields,
                    itemReply(avatarFormEnvelope, std::move(success)), std::move(failure));
}

std::optional<std::string> KAVOEngine::getPortraitUrl(const std::string& userId) {
    return textOfURL(portraitURL(serviceURL("personal"), userId));
}

KAVOEngine::Task KAVOEngine::gainPortraitUrlFromUserID(const OptionalText& userId, ItemSuccess success,
                                                       Failure failure) {
    if (!requireArguments({{"user_id != nil", userId}}, failure)) return nullptr;
    DataSuccess onReply = [success = std::move(success)](int status, const std::string& body) {
        if (!success) return;
        if (status == 200) {
            success(status, 1, portraitFoundMessage, body);
        } else {
            success(status, 0, EnvelopeContents::defaultMessage, body);
        }
    };
    // Its own client, but the engine's gate all the same.
    return portraitClient().GETData(portraitURL(serviceURL("personal"), *userId),
                                    whileSessionStands(std::move(onReply)),
                                    whileSessionStands(std::move(failure)));
}
