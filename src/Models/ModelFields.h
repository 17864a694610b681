#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/Value.h"

// How the JSON models read one field of an untrusted reply.

// A text field: text as it is, a number as its decimal text, null or absent as the empty text;
// nothing for an array or an object, which no text field can hold.
std::optional<std::string> modelText(const Value& value);
// Number fields: a number, or text that starts with one; null or absent as 0; nothing for an
// array or an object. Integers out of range are clamped.
std::optional<double> modelNumber(const Value& value);
std::optional<int64_t> modelInteger(const Value& value);
