#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "Utils/AccountSession.h"

// The gate every answer of KAVOEngine passes, and every store save's completion that tells the
// signed-in account of it: `callback`, run only while the AccountSession current when the gate is
// made still stands, so that an answer for a session that has ended writes nothing and shows
// nothing. Make it when the request is sent or the save asked for. Main thread.
template <class... Args>
std::function<void(Args...)> whileSessionStands(std::function<void(Args...)> callback) {
    if (!callback) return callback;
    return [asked = std::weak_ptr<AccountSession>(AccountSession::current()),
            callback = std::move(callback)](Args... args) {
        if (AccountSession::stands(asked)) callback(std::forward<Args>(args)...);
    };
}
