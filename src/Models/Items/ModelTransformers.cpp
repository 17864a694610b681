/*
 * Pure functions from one Value to another, which the model mappings attach as forward
 * transformers so that loosely typed reply values reach their properties in one form.
 */
#include "Models/Items/ModelTransformers.h"

Value emptyTextForNull(const Value& value) {
    return value.isNull() ? Value("") : value;
}

Value integerFromText(const Value& value) {
    return value.isString() ? Value(value.integer()) : value;
}

Value integerUnlessEmpty(const Value& value) {
    // The text is tested rather than the type, so null and "" both end here while "0" goes on and
    // reads 0.
    if (value.string().empty()) return Value();
    return value.integer();
}

Value countFromReply(const Value& value) {
    if (value.isNull()) return 0;
    if (!value.isString()) return value;
    return value.integer();
}

JsonModelMapping withCountsFromReply(JsonModelMapping mapping) {
    for (const char* count : {"praisedCount", "storedCount", "commentedCount"})
        mapping.transformer(count, {.forward = countFromReply});
    return mapping;
}
