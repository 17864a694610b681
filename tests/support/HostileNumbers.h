#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/Value.h"
#include "demo-school/FakeSchoolServer.h"

// Numbers a hostile school sends where a number or a time belongs, each as the JSON text of the
// reply's member: read as milliseconds or as seconds none lies within the clock's range, and a
// whole-number field holds none of them but 2^63 - 1. Those past the double's range no Value holds:
// a reply built as a Value carries mark() where the number goes, and hostileReply() writes the
// number there as the school would.
struct HostileNumber {
    std::string json;
    // What a whole-number field reads of it: missing, so 0, but for 2^63 - 1.
    int64_t whole = 0;

    // The member as the app reads it.
    Value value() const { return *parseJson(json); }
    Value mark() const;
};

inline const std::vector<HostileNumber>& hostileNumbers() {
    static const std::vector<HostileNumber> numbers = {
        {"1e308"},
        {"-1e308"},
        {"1e400"},
        {"-1e400"},
        {"1" + std::string(400, '0')},
        {"\"NaN\""},
        {"\"Infinity\""},
        {"\"-Infinity\""},
        {"9223372036854775808"},
        {"-9223372036854775809"},
        {"18446744073709551616"},
        {"\"99999999999999999999\""},
        {"9223372036854775807", INT64_MAX},
    };
    return numbers;
}

inline Value HostileNumber::mark() const {
    return "hostile#" + std::to_string(this - hostileNumbers().data()) + "#";
}

// Every hostile number's mark, as a reply's member no reader looks at.
inline Value hostileMarks() {
    Value::Array marks;
    for (const HostileNumber& hostile : hostileNumbers()) marks.push_back(hostile.mark());
    return marks;
}

// `json` with each quoted mark() replaced by its number's JSON text.
inline std::string withHostileNumbers(std::string json) {
    for (const HostileNumber& hostile : hostileNumbers()) {
        const std::string quoted = "\"" + hostile.mark().string() + "\"";
        for (size_t at = json.find(quoted); at != std::string::npos; at = json.find(quoted, at))
            json.replace(at, quoted.size(), hostile.json);
    }
    return json;
}

// `reply` with each quoted mark() of its body replaced by its number's JSON text.
inline ScriptedReply hostileReply(ScriptedReply reply) {
    reply.body = withHostileNumbers(std::move(reply.body));
    return reply;
}
