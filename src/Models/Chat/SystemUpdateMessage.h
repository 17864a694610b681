#pragma once

#include <string>

// A notice that a new version of the app exists, shown in the read-only system conversation.
// The chat service names the message type by its object name; the app registers it at launch.
class SystemUpdateMessage {
public:
    static std::string getObjectName() { return "KM:SysUpdateMsg"; }
};
