#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Date.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIImage.h"

// The school's course vocabulary (enrolment status badges, subject names, subject images) and
// the conversions between the three time forms that travel between screens, cache and servers:
// the time text "yyyy-MM-dd HH:mm:ss", the millisecond stamp as decimal text, and Date. Time
// texts are read and written in the device's time zone as it is at the call. No state.
//
//   KAVOUtil::returnSujectByClassName("高一数学联报班");   // "联"
//   KAVOUtil::getTimeStamp("2016-03-05 08:00:00");         // "1457136000000" in UTC+8
class KAVOUtil {
public:
    KAVOUtil() = delete;

    // Enrolment status badge by its exact key ("close", "full", "new", "hot", "busy",
    // "remain"); nothing for any other key.
    static std::optional<UIColor> getHotColor(std::string_view key);
    static std::optional<std::string> getHotMessage(std::string_view key);

    // Subject name of a one-character subject key; "课" for an unknown key.
    static std::string getSubjectName(std::string_view key);
    // Subject character by the first subject word in a class name; "课" when there is none.
    static std::string returnSujectByClassName(std::string_view className);
    // Circular subject icon by the first subject word in a class name; "circle_1" otherwise.
    static UIImagePtr returnImageByClassName(std::string_view className);
    // Icon of a subject filter entry; none for a name not in the filters.
    static UIImagePtr returnImageBySubject(std::string_view subject);
    // Icon of a subscription account by the prefix of its subject text; "tupian" for the empty
    // text, none when no prefix matches.
    static UIImagePtr returnImageBySubscribe(std::string_view subject);
    // Enrolment icon of a subject character; "sign_ke" for anything else.
    static UIImagePtr returnImageForSignUp(std::string_view subjectCharacter);

    // Milliseconds since 1970 of now, as decimal text.
    static std::string getCurrentTimeStamp();
    // Milliseconds since 1970 of a time text; "0" when the text does not parse.
    static std::string getTimeStamp(std::string_view timeText);
    // A millisecond stamp as "yyyy-MM-dd HH:mm:ss.SSS". Only whole seconds are kept, so the
    // fraction is always "000". The stamp is read as Value::integer() reads text (leading blanks,
    // a sign, digits up to the first other character, 0 without digits); one that fails its check
    // or lies past the clock's range is the instant 0.
    static std::string convertTimeStamp(std::string_view stamp);
    static std::optional<Date> convertTimeFromString(std::string_view timeText);

    // Relative-time text of a time text or a date against now; none for a text that does not parse.
    static std::optional<std::string> fomateTimeAgoString(std::string_view timeText);
    static std::string fomateTimeAgo(Date date);

    // The body of a GET of `url` as UTF-8 text, waiting on the calling thread up to 10 seconds;
    // none for a failure, an empty body or a body that is not UTF-8.
    static std::optional<std::string> getShareMovieUrl(const std::string& url);
};
