#pragma once

#include <memory>
#include <string>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/UIApplication.h"

// The app's own posting of the chat client's local notifications: a body that begins with
// "Version:" loses that word, and a group message that mentions the signed-in student reads
// "<sender>: [有人@了你]". Everything else stays as the client made it.
class HookRCLocalNotification {
public:
    // Puts the app's posting in place of the client's; once, first thing at launch.
    static void hook();
    // Presents the one notification object, filled anew, through the application on the main loop.
    static void postLocalNotification(const std::string& body, const Value& userInfo);
    // Made on first use and reused for every post.
    static std::shared_ptr<UILocalNotification> localNotification();
    // The body as the app shows it; `studentName` is the signed-in student's name.
    static std::string notificationBody(const std::string& body, const Value& userInfo,
                                        const std::string& studentName);
};
