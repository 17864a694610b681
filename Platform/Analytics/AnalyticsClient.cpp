/*
 * Keeps the analytics configuration in one shared client and logs its start, version and page
 * calls to CallRecorder. Each setter records its call first and takes the mutex afterwards, so the
 * recorder never runs under this lock. Page views change no state here and are only recorded. The
 * getters lock the same mutex and return copies, so a caller holds no reference to a guarded
 * string.
 */
#include "Platform/Analytics/AnalyticsClient.h"

#include "Platform/Components/CallRecorder.h"

namespace {
constexpr ComponentCalls kAnalyticsCalls{"Analytics"};
}  // namespace

AnalyticsClient& AnalyticsClient::shared() {
    static AnalyticsClient client;
    return client;
}

void AnalyticsClient::startWithAppKey(const std::string& appKey, int reportPolicy,
                                      const std::string& channelId) {
    kAnalyticsCalls.record(
        "startWithAppKey",
        Value::Dictionary{{"appKey", appKey}, {"reportPolicy", reportPolicy}, {"channelId", channelId}});
    // The four fields change under one lock, so no single getter reads a half-written string; two
    // getter calls in a row can still straddle a restart.
    std::lock_guard lock(mutex_);
    started_ = true;
    appKey_ = appKey;
    reportPolicy_ = reportPolicy;
    channelId_ = channelId;
}

void AnalyticsClient::setAppVersion(const std::string& version) {
    kAnalyticsCalls.record("setAppVersion", Value::Dictionary{{"version", version}});
    std::lock_guard lock(mutex_);
    appVersion_ = version;
}

void AnalyticsClient::beginLogPageView(const std::string& pageName) {
    kAnalyticsCalls.record("beginLogPageView", Value::Dictionary{{"pageName", pageName}});
}

void AnalyticsClient::endLogPageView(const std::string& pageName) {
    kAnalyticsCalls.record("endLogPageView", Value::Dictionary{{"pageName", pageName}});
}

bool AnalyticsClient::isStarted() const {
    std::lock_guard lock(mutex_);
    return started_;
}

std::string AnalyticsClient::appKey() const {
    std::lock_guard lock(mutex_);
    return appKey_;
}

int AnalyticsClient::reportPolicy() const {
    std::lock_guard lock(mutex_);
    return reportPolicy_;
}

std::string AnalyticsClient::channelId() const {
    std::lock_guard lock(mutex_);
    return channelId_;
}

std::string AnalyticsClient::appVersion() const {
    std::lock_guard lock(mutex_);
    return appVersion_;
}

// Restores the configuration to its initial values; calls already recorded stay in CallRecorder.
void AnalyticsClient::reset() {
    std::lock_guard lock(mutex_);
    started_ = false;
    appKey_.clear();
    reportPolicy_ = 0;
    channelId_.clear();
    appVersion_.clear();
}
