#pragma once

#include <string>

// A notice that somebody commented on or praised one of the user's items; it becomes an activity item.
// The chat service names the message type by its object name; the app registers it at launch.
class CommentMessage {
public:
    static std::string getObjectName() { return "KM:commentMsg"; }
};
