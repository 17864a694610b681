/*
 * Stands in for the WeChat client: it keeps the registered app id and the requests it accepted,
 * both under one mutex. A send is recorded first, then needs an installed client and a registered
 * id before it is stored and noted as a hand-off. registerApp therefore has to come before send,
 * and again after reset.
 */
#include "Platform/Sharing/WeChatApi.h"

#include "Platform/Components/CallRecorder.h"
#include "Platform/UIKit/UIApplication.h"

namespace {

const char* mediaKindName(WeChatMediaObject::Kind kind) {
    return kind == WeChatMediaObject::Kind::Music ? "music" : "webpage";
}

// Flattens the request for the call record, with the thumbnail reduced to whether there is one.
// The media fields are listed for a text-only request too, where an untouched message shows as
// "webpage" with an empty url.
Value describe(const WeChatSendRequest& request) {
    const WeChatMediaMessage& message = request.message;
    return Value::Dictionary{{"textOnly", request.textOnly},
                             {"text", request.text},
                             {"scene", static_cast<int>(request.scene)},
                             {"title", message.title},
                             {"description", message.description},
                             {"hasThumbImage", !message.thumbImage.isNull()},
                             {"mediaTagName", message.mediaTagName},
                             {"mediaKind", mediaKindName(message.mediaObject.kind)},
                             {"url", message.mediaObject.url}};
}

}  // namespace

WeChatApi& WeChatApi::shared() {
    static WeChatApi api;
    return api;
}

void WeChatApi::registerApp(const std::string& appId) {
    CallRecorder::shared().record("WeChat", "registerApp", Value::Dictionary{{"appId", appId}});
    std::lock_guard lock(mutex_);
    appId_ = appId;
}

std::string WeChatApi::registeredAppId() const {
    std::lock_guard lock(mutex_);
    return appId_;
}

bool WeChatApi::isInstalled() const {
    // The phone's one answer to which apps it has, as the app itself asks it.
    return UIApplication::sharedApplication().canOpenURL("weixin://");
}

bool WeChatApi::send(const WeChatSendRequest& request) {
    // Recorded before the checks, so a refused send shows in the recorder but not in sentRequests.
    CallRecorder::shared().record("WeChat", "send", describe(request));
    if (!isInstalled()) return false;
    {
        std::lock_guard lock(mutex_);
        // An empty id means not registered. Testing it and storing the request under one lock
        // keeps a reset from falling between the two.
        if (appId_.empty()) return false;
        sent_.push_back(request);
    }
    const char* to = request.scene == WeChatScene::Timeline ? "the WeChat timeline" : "a WeChat friend";
    // A text-only request shows its text; any other shows the quoted title and the url, such as:
    // sent to the WeChat timeline: "Title" url.
    UIApplication::sharedApplication().recordHandOff(
        "sent to " + std::string(to) + ": " +
        (request.textOnly ? request.text
                          : "\"" + request.message.title + "\" " + request.message.mediaObject.url));
    return true;
}

std::vector<WeChatSendRequest> WeChatApi::sentRequests() const {
    std::lock_guard lock(mutex_);
    return sent_;
}

void WeChatApi::reset() {
    std::lock_guard lock(mutex_);
    appId_.clear();
    sent_.clear();
}
