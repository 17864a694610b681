#pragma once

#include <string>

// How one sign-in ended, for the callers that must tell a refusal from a service that gave no
// usable answer: only a refusal means that the stored password is wrong.
struct LoginResult {
    enum class Kind {
        // "success": the session is stored and the chat client is set up.
        SignedIn,
        // A service said no; `text` is its message.
        Refused,
        // No usable answer: a transport failure or an unreadable reply; `text` says so.
        Failed,
    };

    static constexpr const char* successText = "success";

    Kind kind = Kind::Failed;
    std::string text;

    bool operator==(const LoginResult&) const = default;
};
