#pragma once

#include <cstdint>
#include <string>

#include "Platform/Foundation/Value.h"

// What a signal carries when it fails: where the failure comes from, its code, a message a screen
// can show as it is, and whatever else the sender wants to hand along.
struct Error {
    std::string domain = "";
    int64_t code = 0;
    std::string message = "";
    Value userInfo = Value();

    bool operator==(const Error& other) const = default;
};
