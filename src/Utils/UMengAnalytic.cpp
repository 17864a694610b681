/*
 * Passes analytics calls on to the shared client: the start call reads its key and the app version
 * from the bundle's info dictionary, and page views are reported as a begin and an end.
 */
#include "Utils/UMengAnalytic.h"

#include "Platform/Analytics/AnalyticsClient.h"
#include "Platform/Foundation/Bundle.h"

namespace {
const int kReportPolicy = 1;
const char* const kChannel = "InternalServer";
}  // namespace

void UMengAnalytic::UMengAnalyticStart() {
    auto& bundle = Bundle::main();
    auto& analytics = AnalyticsClient::shared();
    analytics.startWithAppKey(bundle.stringForInfoDictionaryKey("KAVOApplicationKeys.umeng"), kReportPolicy,
                              kChannel);
    analytics.setAppVersion(bundle.stringForInfoDictionaryKey("CFBundleShortVersionString"));
}

void UMengAnalytic::beginLogPageView(const std::string& screenClassName) {
    AnalyticsClient::shared().beginLogPageView(screenClassName);
}

// The name goes through unchanged, so callers must pass the same text as at the begin.
void UMengAnalytic::endLogPageView(const std::string& screenClassName) {
    AnalyticsClient::shared().endLogPageView(screenClassName);
}
