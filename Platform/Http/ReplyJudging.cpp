/*
 * Judges a response in a fixed order: transport error, status, media type, then whether the body
 * parses. The JSON judgement starts with the data judgement, so a bad status is reported as such
 * even when its body is no JSON.
 */
#include "Platform/Http/ReplyJudging.h"

#include <algorithm>
#include <cctype>

#include "Platform/Foundation/Json.h"

namespace {

// True for empty text too, as all_of is over an empty range.
bool isBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

std::string mediaTypeOf(std::string_view contentType) {
    auto type = contentType.substr(0, contentType.find(';'));
    auto first = type.find_first_not_of(" \t");
    // Nothing but blanks leaves no type; going on would call substr with npos, which throws.
    if (first == std::string_view::npos) return {};
    // " Text/HTML ; charset=utf-8" is cut to " Text/HTML " above and to "Text/HTML" here.
    type = type.substr(first, type.find_last_not_of(" \t") - first + 1);
    std::string lower(type);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower;
}

std::optional<HttpError> judgeDataReply(const HttpResponse& response) {
    if (response.error) return response.error;
    if (response.status < 200 || response.status > 299) {
        return HttpError::withCode(HttpErrorCode::BadStatus, std::to_string(response.status));
    }
    return std::nullopt;
}

std::variant<Value, HttpError> judgeJsonReply(const HttpResponse& response,
                                              const std::set<std::string>& acceptableTypes) {
    if (auto refusal = judgeDataReply(response)) return *refusal;
    auto mediaType = mediaTypeOf(response.contentType);
    // A reply with neither a content type nor a body (204 and the like) carries nothing to refuse.
    bool carriesNothing = mediaType.empty() && response.body.empty();
    if (!carriesNothing && !acceptableTypes.contains(mediaType)) {
        return HttpError::withCode(HttpErrorCode::UnacceptableContentType,
                                   mediaType.empty() ? "(none)" : mediaType);
    }
    // A blank body counts as null only once its type has been accepted: a lone space without a
    // content type was refused above.
    if (isBlank(response.body)) return Value();
    if (auto json = parseJson(response.body)) return *std::move(json);
    return HttpError::withCode(HttpErrorCode::CannotDecodeReply);
}
