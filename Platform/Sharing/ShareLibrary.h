#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Sharing/QQApi.h"
#include "Platform/Sharing/ShareTypes.h"
#include "Platform/Sharing/WeChatApi.h"

class ShareLibrary;

// Handed to the app when the library asks for a platform's client interfaces.
class ShareConnectors {
public:
    void connectWeChat(WeChatApi& api);
    void connectQQ(QQApi& api);

private:
    friend class ShareLibrary;
    explicit ShareConnectors(ShareLibrary& library) : library_(library) {}
    ShareLibrary& library_;
};

// Handed to the app when the library asks for a platform's application id and keys.
class SharePlatformConfiguration {
public:
    void setupWeChat(const std::string& appId, const std::string& appSecret);
    void setupQQ(const std::string& appId, const std::string& appKey, ShareAuthType authType);

private:
    friend class ShareLibrary;
    explicit SharePlatformConfiguration(ShareLibrary& library) : library_(library) {}
    ShareLibrary& library_;
};

// The social-sharing library: registered once with the app's key and its platforms, it asks
// the app for each platform's connectors and configuration, then shares to WeChat and QQ
// targets. Every call is recorded in CallRecorder (component "Sharing"). A share whose
// platform is not registered, not connected or whose client is missing fails at once; any
// other waits until a test answers it. Completions run on the main loop.
//
//   ShareLibrary::shared().registerApp(key, {SharePlatformType::WeChat, SharePlatformType::QQ},
//       [](SharePlatformType p, ShareConnectors& c) { ... },
//       [](SharePlatformType p, SharePlatformConfiguration& c) { ... });
class ShareLibrary {
public:
    using ImportHandler = std::function<void(SharePlatformType, ShareConnectors&)>;
    using ConfigurationHandler = std::function<void(SharePlatformType, SharePlatformConfiguration&)>;

    static ShareLibrary& shared();

    // Asks for the connectors of every platform, in order, then for their configurations.
    void registerApp(const std::string& appKey, const std::vector<SharePlatformType>& platforms,
                     const ImportHandler& onImport, const ConfigurationHandler& onConfiguration);
    void share(SharePlatformType platform, const ShareParameters& parameters,
               ShareStateHandler onStateChanged);

    std::string appKey() const;
    std::vector<SharePlatformType> activePlatforms() const;
    // What the app configured for a platform (appId, appSecret / appKey, authType); null when nothing.
    Value configuration(SharePlatformType platform) const;
    std::vector<ShareRequest> shareRequests() const;

    // Test side: answers the oldest share still waiting; false when none waits.
    bool answerShare(ShareResponseState state, const std::string& error = {});
    size_t pendingShareCount() const;
    void reset();

private:
    friend class ShareConnectors;
    friend class SharePlatformConfiguration;

    ShareLibrary() = default;

    // Why a share to `platform` cannot go out, or empty when it can.
    std::string refusal(SharePlatformType platform) const;

    mutable std::mutex mutex_;
    std::string appKey_;
    std::vector<SharePlatformType> platforms_;
    WeChatApi* weChat_ = nullptr;
    QQApi* qq_ = nullptr;
    std::map<SharePlatformType, Value> configurations_;
    std::vector<ShareRequest> requests_;
    std::deque<ShareStateHandler> pending_;
};
