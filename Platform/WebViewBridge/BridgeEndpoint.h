#pragma once

#include <functional>
#include <map>
#include <string>

#include "Platform/Foundation/Value.h"

// One end of the web-view bridge, whichever side it is on: the named handlers the other end may
// call, and this end's calls to the other end's handlers, whose replies come back to the caller.
// How messages travel is the owner's `send`; what arrives is handed to receive().
class BridgeEndpoint {
public:
    using Reply = std::function<void(const Value& data)>;
    using Handler = std::function<void(const Value& data, Reply reply)>;
    using Send = std::function<void(const Value& message)>;

    // `side` names this end in its callback ids, so that the ids of the two ends never meet.
    BridgeEndpoint(std::string side, Send send);

    void registerHandler(const std::string& name, Handler handler);
    bool hasHandler(const std::string& name) const { return handlers_.count(name) > 0; }
    // Calls the other end's handler; `reply`, when given, gets its answer.
    void callHandler(const std::string& name, const Value& data, Reply reply);
    // A message from the other end: a call runs its handler (an unknown name is logged and
    // dropped), a reply runs the call's `reply` once.
    void receive(const Value& message);

private:
    std::string side_;
    Send send_;
    std::map<std::string, Handler> handlers_;
    std::map<std::string, Reply> pendingReplies_;
    unsigned long nextCallback_ = 0;
};
