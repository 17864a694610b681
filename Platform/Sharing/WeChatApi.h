#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"

// What a message sent straight to the WeChat client carries.
struct WeChatMediaObject {
    enum class Kind { WebPage, Music };
    Kind kind = Kind::WebPage;
    std::string url;
};

struct WeChatMediaMessage {
    std::string title;
    std::string description;
    // The thumbnail: an image object or nothing.
    Value thumbImage;
    std::string mediaTagName;
    WeChatMediaObject mediaObject;
};

enum class WeChatScene : int {
    Session = 0,
    Timeline = 1,
};

struct WeChatSendRequest {
    bool textOnly = false;
    std::string text;
    WeChatMediaMessage message;
    WeChatScene scene = WeChatScene::Session;
};

// The WeChat client interface: whether WeChat is installed (the phone answers "weixin://", as
// for any app: InstalledAppSchemes.h), the app id it was registered with, and the requests handed
// to it. Registration and sends are recorded in CallRecorder (component "WeChat"); a send also
// as the phone's hand-off (UIApplication::handOffs).
class WeChatApi {
public:
    static WeChatApi& shared();

    void registerApp(const std::string& appId);
    std::string registeredAppId() const;
    bool isInstalled() const;
    // Hands the request to WeChat; false, and nothing sent, while WeChat is missing or the app
    // is not registered.
    bool send(const WeChatSendRequest& request);
    std::vector<WeChatSendRequest> sentRequests() const;

    void reset();

private:
    WeChatApi() = default;

    mutable std::mutex mutex_;
    std::string appId_;
    std::vector<WeChatSendRequest> sent_;
};
