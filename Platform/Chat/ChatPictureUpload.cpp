/*
 * Takes a chat picture from the phone's disk to an address the other side can load. Preparation
 * reads and decodes the files up front, so the upload works from bytes in memory and the final
 * step builds the outgoing content from the address the service answered. A failure at any stage
 * comes out as an empty optional, without a reason. The uploads share a single HTTP session and
 * nothing else.
 */
#include "Platform/Chat/ChatPictureUpload.h"

#include "Platform/Chat/ChatImagePicture.h"
#include "Platform/Crypto/Random.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/RegularFileRead.h"
#include "Platform/Graphics/ImageHeader.h"
#include "Platform/Http/HttpSessionManager.h"
#include "Platform/Http/ImageDownloader.h"
#include "Platform/Http/MultipartFormData.h"
#include "Platform/Http/WebAddress.h"

namespace {

// The form the chat service takes a picture in.
const char* const kTokenField = "token";
const char* const kPictureField = "picture";
const char* const kPictureType = "image/png";

// Never destroyed: an upload's completion may still be on its way when the process ends.
HttpSessionManager& uploadSession() {
    static auto* session = new HttpSessionManager();
    return *session;
}

// Every check must pass or the caller gets nothing: a 302, for example, lies outside 200 to 299
// and is refused even when its body holds a "url".
std::optional<std::string> servedAddress(const HttpResponse& response) {
    if (response.error || response.status < 200 || response.status > 299) return std::nullopt;
    auto reply = parseJson(response.body);
    if (!reply || !(*reply)["url"].isString()) return std::nullopt;
    std::string address = (*reply)["url"].string();
    // The address goes into a message for other people, so it is bounded and checked first; 2048
    // bytes still pass, 2049 do not.
    if (address.size() > kLargestPictureAddress || !isWebAddress(address)) return std::nullopt;
    return address;
}

}  // namespace

std::optional<ChatPictureUpload> prepareChatPictureUpload(const ChatImageMessage& kept) {
    auto file = ownChatPictureFile(kept.imageUri);
    auto bytes = file ? readRegularFile(*file, ImageHeader::maximumFileSize) : std::nullopt;
    if (!bytes) return std::nullopt;
    UIImagePtr small;
    // A thumbnail that is missing, unreadable or undecodable is no failure: `small` stays null and
    // the picture itself is decoded instead.
    if (auto thumbnailFile = ownChatPictureFile(kept.thumbnail)) {
        if (auto thumbnail = readRegularFile(*thumbnailFile, ImageHeader::maximumFileSize))
            small = ImageDownloader::decode(*thumbnail);
    }
    if (!small) small = ImageDownloader::decode(*bytes);
    if (!small) return std::nullopt;
    // The bytes are moved out last, because the fallback decode above still reads them.
    return ChatPictureUpload{file->filename().string(), std::move(*bytes), inlineChatThumbnail(small)};
}

void uploadChatPicture(const std::string& relayURL, const std::string& token, const ChatPictureUpload& upload,
                       std::function<void(std::optional<std::string> address)> done) {
    MultipartFormData form("kavo-chat-" + randomUUIDString().value_or("picture"));
    form.addText(kTokenField, token);
    form.addFile(kPictureField, upload.fileName, kPictureType, upload.bytes);
    HttpRequest request;
    request.method = "POST";
    request.url = relayURL + "/chat/upload";
    // The header comes from the same form as the body, since a multipart Content-Type has to name
    // the boundary that separates the body's parts.
    request.headers = {{"Content-Type", form.contentType()}};
    request.body = form.body();
    request.timeout = HttpSessionManager::defaultTimeout;
    // The completion captures `done` alone; failed responses pass through servedAddress() too, so
    // the caller hears of them as an empty address.
    uploadSession().dataTaskWithRequest(std::move(request), [done = std::move(done)](HttpResponse response) {
        done(servedAddress(response));
    });
}

// Starts from a fresh message rather than a copy of `kept`, so the local file paths cannot travel
// along. A field added to the content later is not sent until it is copied here.
std::string sentChatPictureBytes(const ChatImageMessage& kept, const std::string& address,
                                 const std::string& thumbnail) {
    ChatImageMessage sent;
    sent.imageUri = address;
    sent.thumbnail = thumbnail;
    sent.extra = kept.extra;
    sent.senderUserInfo = kept.senderUserInfo;
    return sent.encode();
}
