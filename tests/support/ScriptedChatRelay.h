#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "demo-school/FakeSchoolServer.h"

// A chat relay under a test's control, on a FakeSchoolServer of its own: it names every token's
// user "rc30001" and answers each ask for messages from the state the test holds it in, or, with
// states in turn, from the next of them at each ask, round and round. A state lists texts that
// rc40001 sent (or content of another kind), under ids of the test's choosing and in its order,
// and tells whatever newest the test gives it.
//
//   ScriptedChatRelay relay;
//   relay.hold({.messages = {{1, "one"}, {2, "two"}}, .newest = 2});
//   chat.setRelayURL(relay.baseURL());
class ScriptedChatRelay {
public:
    struct Held {
        int64_t id = 0;
        std::string text;
        // Left out when null.
        Value sentTime = 1000;
        // The content as the relay writes it, instead of the text's own encoding.
        std::optional<std::string> bytes = std::nullopt;
        std::string objectName = "RC:TxtMsg";
    };
    struct State {
        std::vector<Held> messages;
        // Left out of the answer when nothing.
        std::optional<Value> newest;
        // Lists every message, whatever it is asked after.
        bool ignoresCursor = false;
        // Answers what is no JSON.
        bool garbled = false;
        // Lists nothing and tells newest 0 when asked after any message.
        bool onlyFromStart = false;
    };

    ScriptedChatRelay();

    void hold(State state);
    void holdInTurn(std::vector<State> states);

    std::string baseURL() const { return server_.baseURL(); }
    // What each ask for messages was asked after, in order.
    std::vector<std::string> askedAfter() const;

private:
    ScriptedReply answer(int64_t after);

    mutable std::mutex mutex_;
    std::vector<State> turns_;
    size_t nextTurn_ = 0;
    // Last, so that it stops before what its replies read goes.
    FakeSchoolServer server_;
};
