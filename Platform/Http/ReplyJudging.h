#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "Platform/Foundation/Value.h"
#include "Platform/Http/HttpError.h"
#include "Platform/Http/HttpMessage.h"

// Which arrived responses HttpSessionManager hands to a success callback. Internal to Platform/Http.

// The media type of a Content-Type value: lower case, without parameters or surrounding blanks.
std::string mediaTypeOf(std::string_view contentType);

// The error that refuses a response whatever its body: a transport error, or a status outside 200 to 299.
std::optional<HttpError> judgeDataReply(const HttpResponse& response);

// The decoded JSON of an accepted response (null for an empty body), or the error that refuses it.
// `acceptableTypes` holds lower-case media types.
std::variant<Value, HttpError> judgeJsonReply(const HttpResponse& response,
                                              const std::set<std::string>& acceptableTypes);
