#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Value.h"

// JSON text to and from Value; the JSON library stays behind this header.

// The decoded value, or nothing when the text is not JSON.
std::optional<Value> parseJson(std::string_view text);

// Compact JSON text (no white space, UTF-8). Objects held in a Value are written as null.
std::string toJsonString(const Value& value);
// Indented, multi-line JSON text (four spaces a level, UTF-8), as a page shows it to a person.
std::string toPrettyJsonString(const Value& value);
