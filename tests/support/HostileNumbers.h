#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/Value.h"

// Numbers a hostile school sends where a number or a time belongs, each as the JSON text of the
// reply's member: read as milliseconds or as seconds none lies within the clock's range, and a
// whole-number field holds none of them but 2^63 - 1.
struct HostileNumber {
    std::string json;
    // What a whole-number field reads of it: missing, so 0, but for 2^63 - 1.
    int64_t whole = 0;

    Value value() const { return *parseJson(json); }
};

inline const std::vector<HostileNumber>& hostileNumbers() {
    static const std::vector<HostileNumber> numbers = {
        {"1e308"},
        {"-1e308"},
        {"\"NaN\""},
        {"\"Infinity\""},
        {"\"-Infinity\""},
        {"9223372036854775808"},
        {"18446744073709551616"},
        {"\"99999999999999999999\""},
        {"9223372036854775807", INT64_MAX},
    };
    return numbers;
}
