/*
 * Registers two replies on the fake server: a fixed one for connecting, and one for messages that
 * is computed per request from the "after" field and the state whose turn it is. The test changes
 * the states while the server's replies read them, so the list and the turn index are touched
 * under one mutex.
 */
#include "support/ScriptedChatRelay.h"

#include "Platform/Chat/ChatBuiltInContents.h"

namespace {

const char* const kMessagesPath = "/chat/messages";

}  // namespace

ScriptedChatRelay::ScriptedChatRelay() : turns_{State{}} {
    server_.reply("/chat/connect", ScriptedReply::json(Value::Dictionary{{"userId", "rc30001"}}));
    server_.reply(kMessagesPath, "", [this](const RecordedRequest& request) {
        return answer(Value(request.field("after").value_or("0")).integer());
    });
}

void ScriptedChatRelay::hold(State state) {
    holdInTurn({std::move(state)});
}

void ScriptedChatRelay::holdInTurn(std::vector<State> states) {
    std::lock_guard lock(mutex_);
    // The list needs at least one state, since answer() indexes it and takes the turn modulo its
    // size.
    turns_ = std::move(states);
    nextTurn_ = 0;
}

std::vector<std::string> ScriptedChatRelay::askedAfter() const {
    std::vector<std::string> asked;
    for (const RecordedRequest& request : server_.requests()) {
        if (request.path == kMessagesPath) asked.push_back(request.field("after").value_or(""));
    }
    return asked;
}

ScriptedReply ScriptedChatRelay::answer(int64_t after) {
    std::lock_guard lock(mutex_);
    const State& state = turns_[nextTurn_];
    // With two states the turns run 0, 1, 0, 1; with one, (0 + 1) % 1 stays 0 and the same state
    // answers each time.
    nextTurn_ = (nextTurn_ + 1) % turns_.size();
    if (state.garbled) return ScriptedReply::raw(200, "application/json", "{\"messages\":[");
    if (state.onlyFromStart && after > 0)
        return ScriptedReply::json(Value::Dictionary{{"messages", Value::Array{}}, {"newest", 0}});
    Value::Array messages;
    for (const Held& held : state.messages) {
        // Asked after 1 with ids 1 and 2 held, the answer lists just 2.
        if (held.id <= after && !state.ignoresCursor) continue;
        Value message =
            Value::Dictionary{{"id", held.id},
                              {"conversationType", 1},
                              {"targetId", "rc40001"},
                              {"senderUserId", "rc40001"},
                              {"objectName", held.objectName},
                              {"content", held.bytes.value_or(ChatTextMessage(held.text).encode())}};
        if (!held.sentTime.isNull()) message.set("sentTime", held.sentTime);
        messages.push_back(std::move(message));
    }
    Value reply = Value::Dictionary{{"messages", messages}};
    if (state.newest) reply.set("newest", *state.newest);
    return ScriptedReply::json(reply);
}
