#pragma once

#include <map>
#include <optional>
#include <string>

// The text fields of a service request. The map's byte order of keys is the order in which the
// form is written.
using Fields = std::map<std::string, std::string>;

// A text argument a caller may leave out (nil); a plain text or literal converts to it.
using OptionalText = std::optional<std::string>;
