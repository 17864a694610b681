/*
 * Builds a URL for each kind of target and hands it to the system, or shows an alert when that
 * cannot work. Telephone, mail and web requests differ only in their prefix and alert texts and
 * share openOrAlert, which makes the decision. The map request takes its own way through MapKit
 * and has no alert.
 */
#include "Utils/OpenURLManager.h"

#include <memory>
#include <string_view>
#include <vector>

#include "Platform/UIKit/UIAlertView.h"
#include "Platform/UIKit/UIApplication.h"

namespace {

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// What the system accepts as a URL: only the characters a URL may hold, and every '%' starting an
// escape of two hexadecimal digits. Spaces, quotes and non-ASCII letters make no URL.
bool isWellFormedURL(std::string_view url) {
    static constexpr std::string_view kMarks = "-._~:/?#[]@!$&'()*+,;=";
    if (url.empty()) return false;
    for (size_t i = 0; i < url.size(); ++i) {
        char c = url[i];
        bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (alphanumeric || kMarks.find(c) != std::string_view::npos) continue;
        // The length test comes first, so both digits exist before they are read: a text ending in
        // "%2" is refused. In "a%20b" the '%' is at index 1; i moves to 3, and the loop's own step
        // then lands on 'b'.
        if (c == '%' && i + 2 < url.size() && isHexDigit(url[i + 1]) && isHexDigit(url[i + 2])) {
            i += 2;
            continue;
        }
        return false;
    }
    return true;
}

void openOrAlert(const std::string& url, const std::string& title, const std::string& content) {
    UIApplication& application = UIApplication::sharedApplication();
    // The form is checked first, so canOpenURL is asked only about well-formed texts. Failing
    // either test leads to the same alert.
    if (isWellFormedURL(url) && application.canOpenURL(url)) {
        application.openURL(url);
    } else {
        OpenURLManager::showAlertTitle(title, content);
    }
}

}  // namespace

void OpenURLManager::showAlertTitle(const std::string& title, const std::string& content) {
    auto alert = std::make_shared<UIAlertView>(title, content, nullptr, "确定", std::vector<std::string>{});
    alert->show();
}

void OpenURLManager::callTelWithPhoneNumber(const std::string& phoneNumber) {
    openOrAlert("tel://" + phoneNumber, "不能电话功能", "您的设备可能不支持电话功能");
}

void OpenURLManager::callEmailWithemail(const std::string& email) {
    openOrAlert("mailto://" + email, "不能打开邮件客户端", "您的设备可能不支持邮件功能");
}

void OpenURLManager::callWebBrowserWithURL(const std::string& url) {
    // The prefix test is case-sensitive, so a text beginning "WWW" gets no scheme.
    std::string address = url.starts_with("www") ? "http://" + url : url;
    openOrAlert(address, "不能打开该网站", "您的网址可能不正确");
}

void OpenURLManager::callMapShowPathFromCurrentLocationTo(CLLocationCoordinate2D destination,
                                                          const std::optional<std::string>& desName) {
    // Only an absent name is replaced; an empty one is kept and goes in as the street.
    MKPlacemark placemark(destination, Value::Dictionary{{"Street", desName.value_or("目的地")}});
    MKMapItem(placemark).openInMapsWithLaunchOptions(Value());
}
