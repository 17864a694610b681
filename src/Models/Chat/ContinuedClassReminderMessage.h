#pragma once

#include <string>

// A recommendation of follow-on classes, shown in a private conversation.
// The chat service names the message type by its object name; the app registers it at launch.
class ContinuedClassReminderMessage {
public:
    static std::string getObjectName() { return "UT:Recommend"; }
};
