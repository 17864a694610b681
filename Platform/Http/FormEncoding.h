#pragma once

#include <map>
#include <string>
#include <string_view>

// Form bodies as the school's servers read them ("application/x-www-form-urlencoded", UTF-8).
//
//   formURLEncodedBody({{"b", "x y"}, {"a", "中"}})  // "a=%E4%B8%AD&b=x%20y"

// Text fields of a form; the map keeps keys in ascending byte order, the order of the body.
using HttpFields = std::map<std::string, std::string>;

// Percent-encodes every byte except ASCII letters, digits and - . _ ~ / ? (a space becomes %20).
std::string percentEncode(std::string_view text);

// key=value pairs, both percent-encoded, in ascending byte order of key, joined by "&".
std::string formURLEncodedBody(const HttpFields& fields);
