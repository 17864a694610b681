/*
 * Evens out reply values for typed fields, passing other kinds through.
 */
#include "Models/PeopleFields.h"

Value emptyTextForNull(const Value& value) {
    return value.isNull() ? Value("") : value;
}

Value integerFromText(const Value& value) {
    return value.isString() ? Value(value.integer()) : value;
}
