#pragma once

#include <optional>
#include <string_view>

// The school's course vocabulary as names: enrolment status badges, subject names and
// characters, and the names of the bundle images that stand for subjects. KAVOUtil turns them
// into colours and images. Tables are tested in their order, first match wins.
namespace CourseVocabulary {

struct HotBadge {
    int red;
    int green;
    int blue;
    std::string_view label;
};

// Exact, case-sensitive key: "close", "full", "new", "hot", "busy" or "remain".
std::optional<HotBadge> hotBadge(std::string_view key);
// "课" for a key not in the table.
std::string_view subjectName(std::string_view key);
// By the first subject word found in the class name; "课" when none is.
std::string_view subjectCharacterOfClassName(std::string_view className);
// By the first subject word found in the class name; "circle_1" when none is.
std::string_view circleImageNameOfClassName(std::string_view className);
std::optional<std::string_view> filterImageName(std::string_view subject);
// By the prefix of an account's subject text; "tupian" for the empty text.
std::optional<std::string_view> subscribeImageName(std::string_view subject);
// "sign_ke" for a character not in the table.
std::string_view signUpImageName(std::string_view subjectCharacter);

}  // namespace CourseVocabulary
