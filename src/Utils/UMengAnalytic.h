#pragma once

#include <string>

// Starts the analytics client and reports page views, each named by its screen's class name.
class UMengAnalytic {
public:
    // Starts with the app's key, report policy 1 and the channel "InternalServer", then reports
    // the bundle's short version as the app version.
    static void UMengAnalyticStart();
    static void beginLogPageView(const std::string& screenClassName);
    static void endLogPageView(const std::string& screenClassName);
};
