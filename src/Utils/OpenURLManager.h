#pragma once

#include <optional>
#include <string>

#include "Platform/MapKit/MKMapItem.h"

// Hands a telephone number, an e-mail address, a web address or a place to the device's own apps,
// and tells the person in an alert when the device cannot open it. Main thread.
class OpenURLManager {
public:
    // An alert with the single button "确定".
    static void showAlertTitle(const std::string& title, const std::string& content);

    // Each argument goes into its URL unchanged; a text that makes no valid URL leads to the alert.
    static void callTelWithPhoneNumber(const std::string& phoneNumber);
    static void callEmailWithemail(const std::string& email);
    // A text beginning "www" is opened with "http://" in front; any other text as it is.
    static void callWebBrowserWithURL(const std::string& url);

    // Maps shows the place, its street named `desName` ("目的地" without a name); no route.
    static void callMapShowPathFromCurrentLocationTo(CLLocationCoordinate2D destination,
                                                     const std::optional<std::string>& desName);
};
