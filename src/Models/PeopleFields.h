#pragma once

#include "Platform/Foundation/Value.h"

// Value conversions of the people models' reply keys.

// The empty text for a null (or missing) value; any other value unchanged.
Value emptyTextForNull(const Value& value);
// Text becomes the number of its integer value (0 for text that is no number); any other value
// passes unchanged.
Value integerFromText(const Value& value);
