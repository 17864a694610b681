#pragma once

#include <mutex>
#include <string>

// The analytics client: started at launch with the app's key, a report policy and a channel;
// told the app version; told when each page begins and ends. Headless, it keeps its
// configuration and records every call, page views included, in CallRecorder (component
// "Analytics").
class AnalyticsClient {
public:
    static AnalyticsClient& shared();

    void startWithAppKey(const std::string& appKey, int reportPolicy, const std::string& channelId);
    void setAppVersion(const std::string& version);
    void beginLogPageView(const std::string& pageName);
    void endLogPageView(const std::string& pageName);

    bool isStarted() const;
    std::string appKey() const;
    int reportPolicy() const;
    std::string channelId() const;
    std::string appVersion() const;

    void reset();

private:
    AnalyticsClient() = default;

    mutable std::mutex mutex_;
    bool started_ = false;
    std::string appKey_;
    int reportPolicy_ = 0;
    std::string channelId_;
    std::string appVersion_;
};
