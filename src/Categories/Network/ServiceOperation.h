#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Categories/Network/Fields.h"
#include "Categories/Network/ReplyEnvelope.h"

// A service operation written as data: where it is posted, how it is signed, the fields of its
// form and where its reply keeps what. `KAVOEngine` runs any row; its caller passes one argument
// for each field that takes one, in the row's order.
//
//   const auto videoDetail = ServiceOperation::course(indexPath, "GetVideoDetailInfoByVideoId",
//                                                     {required("videoId", "video_id != nil")});
//   return run(videoDetail, {videoID}, std::move(success), std::move(failure));

// One field of a form and where its value comes from.
struct FormField {
    const char* key;
    // Reported as the missing condition when the argument is not given; null when it may be left out.
    const char* condition;
    // Sent when the argument is left out (null: then the field is not sent), or the fixed value.
    const char* fallback;
    bool takesArgument;
};

// A field whose argument must be given; `condition` is what a call without it reports.
constexpr FormField required(const char* key, const char* condition) {
    return {key, condition, nullptr, true};
}
// A field sent only when its argument is given, or as `fallback` when there is one.
constexpr FormField optional(const char* key, const char* fallback = nullptr) {
    return {key, nullptr, fallback, true};
}
// A field with the same value on every call; it takes no argument.
constexpr FormField fixed(const char* key, const char* value) {
    return {key, nullptr, value, false};
}

// The course service's paths.
inline constexpr char indexPath[] = "/Index";
inline constexpr char resourcePath[] = "/Resource";
inline constexpr char subscribPath[] = "/Subscrib";
inline constexpr char classVideoPath[] = "/ClassVideo";
inline constexpr char userPath[] = "/User";
inline constexpr char calendarPath[] = "/Calendar";
inline constexpr char classPath[] = "/Class";
inline constexpr char areaPath[] = "/Area";

struct ServiceOperation {
    using Arguments = std::initializer_list<OptionalText>;

    enum class Service {
        // "method" and "appid" join the fields, which travel with the course signature.
        Course,
        // A course call whose signed form is also written to the log.
        LoggedCourse,
        // "method", "appid", a new "guid" and the account signature over the first `signedArguments`.
        Account,
        // `path` follows "/imserver/"; the fields go as given.
        IM,
        // An IM call with the course signature over its own fields (no method, no appid).
        SignedIM,
    };

    static ServiceOperation course(const char* path, const char* method, std::vector<FormField> fields,
                                   ReplyEnvelope envelope = courseEnvelope);
    static ServiceOperation loggedCourse(const char* path, const char* method, std::vector<FormField> fields);
    static ServiceOperation account(const char* method, std::vector<FormField> fields,
                                    size_t signedArguments);
    static ServiceOperation im(const char* path, std::vector<FormField> fields);
    static ServiceOperation signedIM(const char* path, std::vector<FormField> fields);

    // The condition of the first required argument left out, in the row's order; null when none is.
    const char* firstMissing(Arguments arguments) const;
    // The operation's own fields (without what its service adds). `arguments` must match the row.
    Fields form(Arguments arguments) const;
    // The values the account signature covers. Only for arguments that are all given.
    std::vector<std::string> signedValues(Arguments arguments) const;

    Service service;
    // Null for the account service, which has one path.
    const char* path;
    // Null for the IM services, whose path names the call.
    const char* method;
    // In the order their arguments are checked; the form itself is written in key order.
    std::vector<FormField> fields;
    ReplyEnvelope envelope;
    size_t signedArguments = 0;
    // False for what is no account's (the app's version), whose answer is handed on whoever is
    // signed in by then. Only the IM services take such calls.
    bool forAnAccount = true;

    ServiceOperation forAnyone() && {
        forAnAccount = false;
        return std::move(*this);
    }
};

// An exam service call that sends the student and one id, checked in that order.
struct ExamOperation {
    const char* method;
    const char* idKey;
    const char* idCondition;
};
