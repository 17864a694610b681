#include "Utils/Chat/HookRCLocalNotification.h"

#include <memory>

#include "Categories/StringUtil.h"
#include "Models/CurrentAccount.h"
#include "Platform/Chat/ChatClient.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/UIApplication.h"

namespace {

const std::string kVersionPrefix = "Version:";
const char* const kMentionedBody = ": [有人@了你]";
const char* const kDefaultSoundName = "UILocalNotificationDefaultSoundName";
const char* const kShowActionKey = "LocalNotificationShow";

std::string signedInStudentName() {
    auto account = CurrentAccount::record();
    return account ? account->studentName : std::string();
}

}  // namespace

void HookRCLocalNotification::hook() {
    ChatClient::shared().setLocalNotificationPoster(&HookRCLocalNotification::postLocalNotification);
}

std::string HookRCLocalNotification::notificationBody(const std::string& body, const Value& userInfo,
                                                      const std::string& studentName) {
    std::string shown = body.starts_with(kVersionPrefix) ? body.substr(kVersionPrefix.size()) : body;
    bool groupMessage = userInfo["rc"]["cType"].string() == "GRP";
    // The body is "<sender>:<summary>"; a mention is "@<name> " with its blank.
    if (groupMessage && !studentName.empty() && myContainsString(shown, "@" + studentName + " ")) {
        shown = shown.substr(0, shown.find(':')) + kMentionedBody;
    }
    return shown;
}

std::shared_ptr<UILocalNotification> HookRCLocalNotification::localNotification() {
    static const auto notification = std::make_shared<UILocalNotification>();
    return notification;
}

void HookRCLocalNotification::postLocalNotification(const std::string& body, const Value& userInfo) {
    // The chat client may post from its own thread; the store and the application live on the main one.
    dispatchMain([body, userInfo] {
        auto notification = localNotification();
        notification->timeZone = TimeZone::defaultTimeZone();
        notification->repeatInterval = UILocalNotification::kRepeatIntervalDay;
        notification->alertAction = ChatClient::shared().localizedString(kShowActionKey);
        notification->alertBody = notificationBody(body, userInfo, signedInStudentName());
        notification->fireDate = Date::now();
        notification->userInfo = userInfo;
        notification->soundName = kDefaultSoundName;
        UIApplication::sharedApplication().presentLocalNotificationNow(notification);
    });
}
