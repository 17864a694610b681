#pragma once

#include <string>

// How one sign-in ended, for the callers that must tell a refusal from a service that gave no
// usable answer: only a refusal means that the stored password is wrong.
struct LoginResult {
    enum class Kind {
        // "success": the session is stored and the chat client is set up.
        SignedIn,
        // The account service refused the credentials; `text` is its message.
        Refused,
        // Anything else that stopped it: no usable answer, a later step's no, or a session that
        // could not be stored; `text` says so.
        Failed,
    };

    static constexpr const char* successText = "success";

    Kind kind = Kind::Failed;
    std::string text;

    bool operator==(const LoginResult&) const = default;
};
