#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "Platform/Foundation/Value.h"

// How the chat client reads a number it is told from outside, a relay's reply or a kept file: a
// JSON number that is whole and within what its field holds; anything else (text such as "123x",
// a bool, a fraction, a number past the field's range) reads as missing, never as a near value.

std::optional<int64_t> chatWholeNumber(const Value& value,
                                       int64_t least = std::numeric_limits<int64_t>::min(),
                                       int64_t most = std::numeric_limits<int64_t>::max());
// Milliseconds since 1970 that the clock can hold (Date::fromMillisecondsSince1970).
std::optional<int64_t> chatTime(const Value& value);
