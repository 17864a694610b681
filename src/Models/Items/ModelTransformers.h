#pragma once

#include "Platform/Foundation/JsonModel.h"
#include "Platform/Foundation/Value.h"

// Value conversions the JSON models share for reply keys whose type or null the services do not keep.

// The empty text for a null (or missing) value; any other value unchanged.
Value emptyTextForNull(const Value& value);
// Text becomes the number of its integer value (0 for text that is no number); any other value
// passes unchanged.
Value integerFromText(const Value& value);

// Absent for a value whose text is empty (null included), else its integer value: a flag sent as
// true, 1 or "1" reads 1.
Value integerUnlessEmpty(const Value& value);
// 0 for null and for the empty text, the integer value of any other text, anything else unchanged.
Value countFromReply(const Value& value);
// The mapping with countFromReply on the three counts of the study list rows: "praisedCount",
// "storedCount" and "commentedCount".
JsonModelMapping withCountsFromReply(JsonModelMapping mapping);
