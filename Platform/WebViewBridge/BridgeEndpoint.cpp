/*
 * Pairs calls with their replies across a bridge. A call that wants an answer is kept under a new
 * callback id, and receive() takes a message with a responseId as the reply to it; other messages
 * run a registered handler.
 */
#include "Platform/WebViewBridge/BridgeEndpoint.h"

#include "Platform/Foundation/ControlCharacters.h"
#include "Platform/Foundation/Log.h"
#include "Platform/WebViewBridge/BridgeTransport.h"

BridgeEndpoint::BridgeEndpoint(std::string side, Send send)
    : side_(std::move(side)), send_(std::move(send)) {}

void BridgeEndpoint::registerHandler(const std::string& name, Handler handler) {
    handlers_[name] = std::move(handler);
}

void BridgeEndpoint::callHandler(const std::string& name, const Value& data, Reply reply) {
    std::string callbackId;
    if (reply) {
        callbackId = side_ + "_" + std::to_string(++nextCallback_);
        // Kept before sending, so that a reply arriving during send_ finds it.
        pendingReplies_[callbackId] = std::move(reply);
    }
    send_(BridgeTransport::callMessage(name, data, callbackId));
}

void BridgeEndpoint::receive(const Value& message) {
    if (message.contains("responseId")) {
        auto pending = pendingReplies_.find(message["responseId"].string());
        if (pending == pendingReplies_.end()) return;
        // Taken out before it runs, so a repeated reply is dropped and the callback may itself
        // make calls.
        Reply reply = std::move(pending->second);
        pendingReplies_.erase(pending);
        reply(message["responseData"]);
        return;
    }
    std::string name = message["handler"].string();
    auto handler = handlers_.find(name);
    if (handler == handlers_.end()) {
        logLine("The bridge has no handler " + quotedForMessage(name));
        return;
    }
    Reply reply;
    if (std::string callbackId = message["callbackId"].string(); !callbackId.empty()) {
        reply = [send = send_, callbackId](const Value& data) {
            send(BridgeTransport::replyMessage(callbackId, data));
        };
    } else {
        // The caller wants no answer; the empty function lets handlers reply without checking.
        reply = [](const Value&) {};
    }
    // A handler may register others; it runs from its own copy.
    Handler run = handler->second;
    run(message["data"], std::move(reply));
}
