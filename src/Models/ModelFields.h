#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "Platform/CoreData/EntityDescription.h"
#include "Platform/Foundation/Value.h"

// How the JSON models read one field of an untrusted reply.

// A text field: text as it is, a number as its decimal text, null or absent as the empty text;
// nothing for an array or an object, which no text field can hold.
std::optional<std::string> modelText(const Value& value);
// A field that is text or a whole number, such as an id: text as it is, a number as the decimal
// text of its whole part; the empty text for anything else, a number that fails Value's check
// included, which names no one (never the user "0").
std::string textOrWholeNumber(const Value& value);
// Number fields: a number, or text that starts with one; null or absent as 0; nothing for an
// array or an object. A number that fails Value's check (not finite, past the field's type) is
// missing, so 0 too.
std::optional<double> modelNumber(const Value& value);
std::optional<int64_t> modelInteger(const Value& value);

// The row of `entity` that a reply object describes, as a property dictionary for RecordMapper:
// every attribute read from the key of its own name (or the one `replyKeys` gives for it), text
// attributes as text (a number as its decimal text), number attributes as numbers (text as its
// number); a missing key, a null or a list or object gives the empty text or 0, and so does a
// number that fails Value's check.
Value recordPropertiesFromReply(const Value& object, const EntityDescription& entity,
                                const std::map<std::string, std::string>& replyKeys = {});
