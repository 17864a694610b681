/*
 * Runs a share from registration to its answer. registerApp stores the key and platforms, then
 * calls the app back with two helper objects that write client pointers and settings straight into
 * the library under its mutex. share tests that state through refusal, then either reports a
 * failure or queues the handler, which answerShare later takes from the front. Connecting has to
 * come before configuring, because setup passes the app id on only to a client already connected.
 * App callbacks are called with the mutex free, so they can call back into the library.
 */
#include "Platform/Sharing/ShareLibrary.h"

#include <algorithm>
#include <optional>

#include "Platform/Components/CallRecorder.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UIApplication.h"

namespace {

constexpr ComponentCalls kSharingCalls{"Sharing"};

const char* authTypeName(ShareAuthType type) {
    switch (type) {
        case ShareAuthType::SSO:
            return "sso";
        case ShareAuthType::Web:
            return "web";
        case ShareAuthType::Both:
            return "both";
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can point
    // out an enumerator without a name.
    return "";
}

// The registered platform a share target belongs to; none for what is not a target.
std::optional<SharePlatformType> familyOf(SharePlatformType target) {
    switch (target) {
        case SharePlatformType::WeChatSession:
        case SharePlatformType::WeChatTimeline:
            return SharePlatformType::WeChat;
        case SharePlatformType::QQFriend:
            return SharePlatformType::QQ;
        // The family codes themselves end here too: a share to WeChat rather than to WeChatSession
        // or WeChatTimeline has no target and is refused.
        default:
            return std::nullopt;
    }
}

// Call it only for a target that refusal let through; the default then stands for QQFriend alone.
const char* shareTargetName(SharePlatformType target) {
    switch (target) {
        case SharePlatformType::WeChatSession:
            return "a WeChat friend";
        case SharePlatformType::WeChatTimeline:
            return "the WeChat timeline";
        default:
            return "a QQ friend";
    }
}

// A share may come without a handler, and then there is nothing to post. State and error are
// captured by value because the posted call can outlive the caller's arguments.
void report(const ShareStateHandler& handler, ShareResponseState state, std::string error) {
    if (!handler) return;
    dispatchMain([handler, state, error = std::move(error)] { handler(state, error); });
}

}  // namespace

void ShareConnectors::connectWeChat(WeChatApi& api) {
    kSharingCalls.record("connectWeChat");
    std::lock_guard lock(library_.mutex_);
    // Kept as a plain pointer and not owned: the client has to live until reset or a later connect
    // replaces it.
    library_.weChat_ = &api;
}

void ShareConnectors::connectQQ(QQApi& api) {
    kSharingCalls.record("connectQQ");
    std::lock_guard lock(library_.mutex_);
    library_.qq_ = &api;
}

void SharePlatformConfiguration::setupWeChat(const std::string& appId, const std::string& appSecret) {
    kSharingCalls.record("setupWeChat", Value::Dictionary{{"appId", appId}, {"appSecret", appSecret}});
    // The pointer is copied under the lock and used after it, so the client's registerApp, which
    // takes the client's own mutex, never runs while the library's is held.
    WeChatApi* api;
    {
        std::lock_guard lock(library_.mutex_);
        library_.configurations_[SharePlatformType::WeChat] =
            Value::Dictionary{{"appId", appId}, {"appSecret", appSecret}};
        api = library_.weChat_;
    }
    // Null when the import callback connected no client; the settings are stored all the same.
    if (api) api->registerApp(appId);
}

void SharePlatformConfiguration::setupQQ(const std::string& appId, const std::string& appKey,
                                         ShareAuthType authType) {
    // One value serves both the call record and the stored configuration, so the two agree;
    // ShareAuthType::Both, for instance, appears as "both" in each.
    Value settings =
        Value::Dictionary{{"appId", appId}, {"appKey", appKey}, {"authType", authTypeName(authType)}};
    kSharingCalls.record("setupQQ", settings);
    QQApi* api;
    {
        std::lock_guard lock(library_.mutex_);
        library_.configurations_[SharePlatformType::QQ] = settings;
        api = library_.qq_;
    }
    if (api) api->registerApp(appId);
}

ShareLibrary& ShareLibrary::shared() {
    static ShareLibrary library;
    return library;
}

void ShareLibrary::registerApp(const std::string& appKey, const std::vector<SharePlatformType>& platforms,
                               const ImportHandler& onImport, const ConfigurationHandler& onConfiguration) {
    Value platformCodes = Value::Array{};
    for (SharePlatformType platform : platforms) platformCodes.append(static_cast<uint64_t>(platform));
    kSharingCalls.record("registerApp", Value::Dictionary{{"appKey", appKey}, {"platforms", platformCodes}});
    {
        // The lock ends before the callbacks below: the connectors and the configuration take this
        // same non-recursive mutex and would deadlock under it.
        std::lock_guard lock(mutex_);
        appKey_ = appKey;
        platforms_ = platforms;
    }
    ShareConnectors connectors(*this);
    // Two full passes rather than one: for {WeChat, QQ} the calls are import WeChat, import QQ,
    // configure WeChat, configure QQ. The helpers live on this stack frame, so a callback must not
    // keep a reference to them.
    for (SharePlatformType platform : platforms) {
        if (onImport) onImport(platform, connectors);
    }
    SharePlatformConfiguration configuration(*this);
    for (SharePlatformType platform : platforms) {
        if (onConfiguration) onConfiguration(platform, configuration);
    }
}

// Reads the members without locking, so the caller must hold mutex_. The first failing check gives
// the reason: WeChatTimeline maps to WeChat, which must be among platforms_, then connected, then
// installed.
std::string ShareLibrary::refusal(SharePlatformType platform) const {
    std::optional<SharePlatformType> family = familyOf(platform);
    if (!family) return "platform cannot share";
    if (std::find(platforms_.begin(), platforms_.end(), *family) == platforms_.end()) {
        return "platform not registered";
    }
    if (*family == SharePlatformType::WeChat) {
        if (!weChat_) return "WeChat not connected";
        if (!weChat_->isInstalled()) return "WeChat not installed";
    } else {
        // familyOf yields only WeChat or QQ, so this branch is QQ.
        if (!qq_) return "QQ not connected";
        if (!qq_->isInstalled()) return "QQ not installed";
    }
    return {};
}

void ShareLibrary::share(SharePlatformType platform, const ShareParameters& parameters,
                         ShareStateHandler onStateChanged) {
    kSharingCalls.record("share", Value::Dictionary{{"platform", static_cast<uint64_t>(platform)},
                                                    {"text", parameters.text},
                                                    {"hasImage", !parameters.images.isNull()},
                                                    {"url", parameters.url},
                                                    {"title", parameters.title},
                                                    {"type", static_cast<int>(parameters.type)}});
    std::string refused;
    {
        std::lock_guard lock(mutex_);
        // Kept before the check, so shareRequests also lists the refused shares.
        requests_.push_back(ShareRequest{platform, parameters});
        refused = refusal(platform);
        // The handler is moved away only when the share is accepted; the refusal path below still
        // needs it. An empty handler is queued as well, which keeps the queue in step with the
        // accepted shares.
        if (refused.empty()) pending_.push_back(std::move(onStateChanged));
    }
    if (!refused.empty()) {
        report(onStateChanged, ShareResponseState::Fail, std::move(refused));
        return;
    }
    UIApplication::sharedApplication().recordHandOff("shared with " + std::string(shareTargetName(platform)) +
                                                     ": \"" + parameters.title + "\" " + parameters.url);
}

std::string ShareLibrary::appKey() const {
    std::lock_guard lock(mutex_);
    return appKey_;
}

std::vector<SharePlatformType> ShareLibrary::activePlatforms() const {
    std::lock_guard lock(mutex_);
    return platforms_;
}

Value ShareLibrary::configuration(SharePlatformType platform) const {
    std::lock_guard lock(mutex_);
    auto it = configurations_.find(platform);
    return it == configurations_.end() ? Value() : it->second;
}

std::vector<ShareRequest> ShareLibrary::shareRequests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// Answers go in the order of acceptance: with shares A and B waiting, the first call answers A and
// the second B. The result is true even if the share had no handler to tell.
bool ShareLibrary::answerShare(ShareResponseState state, const std::string& error) {
    ShareStateHandler handler;
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return false;
        // Taken and popped under one lock, so two threads cannot answer the same share.
        handler = std::move(pending_.front());
        pending_.pop_front();
    }
    report(handler, state, error);
    return true;
}

size_t ShareLibrary::pendingShareCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

void ShareLibrary::reset() {
    // Declared before the lock and so destroyed after it: the waiting handlers are dropped
    // uncalled, and whatever their captures release runs with the mutex free.
    std::deque<ShareStateHandler> dropped;
    std::lock_guard lock(mutex_);
    appKey_.clear();
    platforms_.clear();
    weChat_ = nullptr;
    qq_ = nullptr;
    configurations_.clear();
    requests_.clear();
    dropped.swap(pending_);
}
