#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/URLRequest.h"

// What the two ends of the web-view bridge say to each other, and how. The page announces itself
// and its queued messages by navigating to a bridge address the native end never loads; the native
// end takes the queue by evaluating a script on the page, and delivers its own messages by
// evaluating another. A message is a JSON object: a call {"handler", "data", "callbackId"} or a
// reply {"responseId", "responseData"}.
namespace BridgeTransport {

constexpr const char* kScheme = "kavobridge";
// The page's side of the bridge is up: calls held for it may go now.
constexpr const char* kReadyAddress = "kavobridge://ready";
// The page has queued messages for the native end.
constexpr const char* kQueueAddress = "kavobridge://queue";
// Evaluated on the page: its queued messages as a JSON array, the queue emptied.
constexpr const char* kFetchQueueScript = "kavoBridge.fetchQueue()";

// The script that hands one message to the page.
std::string deliveryScript(const Value& message);
// The message of a delivery script; none for any other script.
std::optional<Value> messageOfDeliveryScript(const std::string& script);
// The messages of a fetched queue; the dictionaries of a JSON array, nothing for anything else.
std::vector<Value> messagesOfQueue(const std::string& queue);

Value callMessage(const std::string& handler, const Value& data, const std::string& callbackId);
Value replyMessage(const std::string& callbackId, const Value& data);

}  // namespace BridgeTransport
