#pragma once

#include <ostream>

#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/Value.h"

// Lets GoogleTest show a Value as its JSON text in failure messages.
inline void PrintTo(const Value& value, std::ostream* out) {
    *out << toJsonString(value);
}
