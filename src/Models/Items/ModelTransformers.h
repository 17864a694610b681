#pragma once

#include "Platform/Foundation/JsonModel.h"
#include "Platform/Foundation/Value.h"

// Value conversions the item models share for reply keys whose type the services do not keep.

// Absent for a value whose text is empty (null included), else its integer value: a flag sent as
// true, 1 or "1" reads 1.
Value integerUnlessEmpty(const Value& value);
// 0 for null and for the empty text, the integer value of any other text, anything else unchanged.
Value countFromReply(const Value& value);
// The mapping with countFromReply on the three counts of the study list rows: "praisedCount",
// "storedCount" and "commentedCount".
JsonModelMapping withCountsFromReply(JsonModelMapping mapping);
